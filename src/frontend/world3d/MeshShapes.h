#pragma once

#include <vector>

#include "frontend/world3d/GlMesh.h"

namespace brenko {

// The few low-poly shapes that every object of the 3D view is built from,
// each a unit across and centred on the origin, y up.
class MeshShapes {
public:
    MeshShapes() = delete;

    static std::vector<GlMesh::Vertex> Box();
    // The box's four sides, without its top and bottom: a building's walls.
    static std::vector<GlMesh::Vertex> Walls();
    // Round about y: a wheel, a pole, a tree's trunk, a turntable.
    static std::vector<GlMesh::Vertex> Cylinder(int sides);
    static std::vector<GlMesh::Vertex> Sphere(int rings, int segments);
    // The sphere's upper half, `rings` from the top to the rim.
    static std::vector<GlMesh::Vertex> Dome(int rings, int segments);
    // A flat arrow pointing +z, 0.2 thick.
    static std::vector<GlMesh::Vertex> Arrow();
};

}  // namespace brenko
