#include "frontend/world3d/MeshShapes.h"

#include <cmath>

namespace brenko {

namespace {

constexpr float kPi = 3.14159265f;

void Triangle(std::vector<GlMesh::Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
    for (Vec3 p : {a, b, c}) out.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}});
}

// Two triangles, corners in order round the face.
void Quad(std::vector<GlMesh::Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    Triangle(out, a, b, c, normal);
    Triangle(out, a, c, d, normal);
}

// The flat face through the corners, its normal facing the way their
// turn says (counter-clockwise from outside).
void Face(std::vector<GlMesh::Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Quad(out, a, b, c, d, Mat4::Unit(Mat4::Cross(c - b, a - b)));
}

// The first `lowest` of a sphere's `rings` from its top pole down; the triangles that would shrink to a point at a pole are left out.
std::vector<GlMesh::Vertex> Rings(int rings, int segments, int lowest) {
    std::vector<GlMesh::Vertex> out;
    auto at = [&](int ring, int segment) {
        float theta = kPi * float(ring) / float(rings), phi = 2 * kPi * float(segment) / float(segments);
        return Vec3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta), 0.5f * std::sin(theta) * std::sin(phi)};
    };
    for (int ring = 0; ring < lowest; ++ring)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
            Vec3 n = Mat4::Unit((a + b + c + d) * 0.25f);
            if (ring > 0) Triangle(out, a, b, c, n);
            if (ring + 1 < rings) Triangle(out, a, c, d, n);
        }
    return out;
}

}  // namespace

std::vector<GlMesh::Vertex> MeshShapes::Box() {
    std::vector<GlMesh::Vertex> out;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    Face(out, p[0], p[3], p[2], p[1]);  // back (-z)
    Face(out, p[4], p[5], p[6], p[7]);  // front
    Face(out, p[0], p[4], p[7], p[3]);  // left
    Face(out, p[1], p[2], p[6], p[5]);  // right
    Face(out, p[3], p[7], p[6], p[2]);  // top
    Face(out, p[0], p[1], p[5], p[4]);  // bottom
    return out;
}

std::vector<GlMesh::Vertex> MeshShapes::Walls() {
    std::vector<GlMesh::Vertex> box = Box();
    // The box's faces are back, front, left, right, top, bottom, six corners each.
    box.resize(4 * 6);
    return box;
}

std::vector<GlMesh::Vertex> MeshShapes::Cylinder(int sides) {
    std::vector<GlMesh::Vertex> out;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
        Vec3 e0{r * std::cos(a0), 0, r * std::sin(a0)}, e1{r * std::cos(a1), 0, r * std::sin(a1)};
        Vec3 lo0 = e0 + Vec3{0, -h, 0}, lo1 = e1 + Vec3{0, -h, 0}, hi0 = e0 + Vec3{0, h, 0}, hi1 = e1 + Vec3{0, h, 0};
        Face(out, lo0, hi0, hi1, lo1);
        Triangle(out, {0, h, 0}, hi1, hi0, {0, 1, 0});
        Triangle(out, {0, -h, 0}, lo0, lo1, {0, -1, 0});
    }
    return out;
}

std::vector<GlMesh::Vertex> MeshShapes::Sphere(int rings, int segments) { return Rings(rings, segments, rings); }

std::vector<GlMesh::Vertex> MeshShapes::Dome(int rings, int segments) { return Rings(2 * rings, segments, rings); }

std::vector<GlMesh::Vertex> MeshShapes::Arrow() {
    std::vector<GlMesh::Vertex> out;
    const float t = 0.1f;
    // The outline, counter-clockwise seen from above: the head, then the shaft.
    Vec3 outline[7] = {{0, 0, 0.5f}, {-0.5f, 0, 0}, {-0.2f, 0, 0}, {-0.2f, 0, -0.5f},
                       {0.2f, 0, -0.5f}, {0.2f, 0, 0}, {0.5f, 0, 0}};
    Vec3 up{0, t, 0}, down{0, -t, 0};
    Triangle(out, outline[0] + up, outline[6] + up, outline[1] + up, {0, 1, 0});
    Quad(out, outline[2] + up, outline[5] + up, outline[4] + up, outline[3] + up, {0, 1, 0});
    for (int i = 0; i < 7; ++i) {
        Vec3 a = outline[i], b = outline[(i + 1) % 7];
        Face(out, a + down, a + up, b + up, b + down);
    }
    return out;
}

}  // namespace brenko
