#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "frontend/world3d/Mat4.h"

namespace brenko {

// One copy of a mesh in the 3D view: where it stands, its colour (alpha
// below 1 is see-through) and how it is lit (`glow` 1 shines by itself).
struct MeshInstance {
    Mat4 model;
    float colour[4] = {1, 1, 1, 1};
    float glow = 0;
    float unused[3] = {0, 0, 0};
};

// A low-poly mesh made by code (its triangles' corners with their normals),
// on the GPU once, drawn as many instances as a frame has in one call.
class GlMesh {
public:
    struct Vertex {
        float position[3];
        float normal[3];
    };

    explicit GlMesh(const std::vector<Vertex>& triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw(const std::vector<MeshInstance>& instances) const;

private:
    GLuint vertexArray_ = 0, vertices_ = 0, instances_ = 0;
    GLsizei count_ = 0;
};

}  // namespace brenko
