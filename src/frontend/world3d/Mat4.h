#pragma once

#include <cmath>

#include "platform/engine/maths/Math.h"

namespace brenko {

// A 4x4 matrix of the 3D view, column by column as OpenGL reads it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.at(i, k) * b.at(k, j);
                r.at(i, j) = sum;
            }
        return r;
    }
    Vec3 Point(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Scaled by `scale` along the local axes, turned by `rotation`, then
    // moved to `position`.
    static Mat4 Placed(Vec3 position, Quat rotation, Vec3 scale = {1, 1, 1}) {
        Mat4 r;
        Vec3 axes[3] = {rotation.Rotate({scale.x, 0, 0}), rotation.Rotate({0, scale.y, 0}),
                        rotation.Rotate({0, 0, scale.z})};
        for (int c = 0; c < 3; ++c) r.at(0, c) = axes[c].x, r.at(1, c) = axes[c].y, r.at(2, c) = axes[c].z;
        r.at(0, 3) = position.x, r.at(1, 3) = position.y, r.at(2, 3) = position.z;
        return r;
    }
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearMetres, float farMetres) {
        Mat4 r;
        float f = 1 / std::tan(fovYDegrees * 3.14159265f / 360);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farMetres + nearMetres) / (nearMetres - farMetres);
        r.at(2, 3) = 2 * farMetres * nearMetres / (nearMetres - farMetres);
        r.at(3, 2) = -1;
        r.at(3, 3) = 0;
        return r;
    }
    // The view from `eye` towards `target`, y up (the world's x east, z
    // north is the engine's left-handed frame: the picture keeps east on
    // the right when looking north).
    static Mat4 LookAt(Vec3 eye, Vec3 target) {
        Vec3 f = Unit(target - eye);
        Vec3 r = Unit(Cross({0, 1, 0}, f));
        Vec3 u = Cross(f, r);
        Mat4 v;
        Vec3 rows[3] = {r, u, f * -1};
        for (int i = 0; i < 3; ++i) {
            v.at(i, 0) = rows[i].x, v.at(i, 1) = rows[i].y, v.at(i, 2) = rows[i].z;
            v.at(i, 3) = -(rows[i].x * eye.x + rows[i].y * eye.y + rows[i].z * eye.z);
        }
        return v;
    }
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static Vec3 Unit(Vec3 v) {
        float l = v.Length();
        return l > 1e-6f ? v * (1 / l) : Vec3{0, 0, 1};
    }
};

}  // namespace brenko
