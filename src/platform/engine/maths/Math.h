#pragma once

#include <cmath>
#include <numbers>
#include <optional>

namespace brenko {

constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    // Straight from a to b; t is clamped to [0, 1].
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    // a and b as vectors from the origin: the direction turns through the
    // angle between them while the length changes linearly; t clamped to [0, 1].
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// On the ground: without its height.
inline Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
// How far apart on the ground, heights aside.
inline float GroundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The heading of `v` on the ground: degrees about the vertical, 0 along +z
// and 90 along +x, as a rotation's yaw reads.
inline float YawDegrees(Vec3 v) { return std::atan2(v.x, v.z) * kDegreesPerRadian; }
// Which way `v` points on the ground, of unit length; none when it points
// (nearly) straight up or down.
std::optional<Vec3> GroundDirection(Vec3 v);

// A unit quaternion; Euler angles are in degrees, applied z, then x, then y
// (roll, pitch, yaw), as a phone engine reports them.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat Euler(Vec3 degrees);
    Vec3 ToEuler() const;
    Quat Inverse() const { return {w, -x, -y, -z}; }
    // Scaled back to unit length (the identity for a zero quaternion).
    Quat Normalized() const;
    // q v q*, written out: the poses of a frame are made of these.
    Vec3 Rotate(Vec3 v) const {
        Vec3 t{2 * (y * v.z - z * v.y), 2 * (z * v.x - x * v.z), 2 * (x * v.y - y * v.x)};
        return {v.x + w * t.x + (y * t.z - z * t.y), v.y + w * t.y + (z * t.x - x * t.z),
                v.z + w * t.z + (x * t.y - y * t.x)};
    }
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    }
    friend bool operator==(Quat a, Quat b) = default;
    // The angle between two orientations, in degrees.
    static float Angle(Quat a, Quat b);
    // The normalized straight blend along the shorter way; t clamped to [0, 1].
    static Quat Lerp(Quat a, Quat b, float t);
    // The turn at constant rate along the shorter way; t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
};

// A position and rotation in one frame of reference.
struct Pose {
    Vec3 position;
    Quat rotation;

    Pose Compose(const Pose& local) const {
        return {position + rotation.Rotate(local.position), rotation * local.rotation};
    }
    Pose Relative(const Pose& world) const {
        Quat inv = rotation.Inverse();
        return {inv.Rotate(world.position - position), inv * world.rotation};
    }
};

}  // namespace brenko
