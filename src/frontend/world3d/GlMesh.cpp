/*
 * Uploads a mesh's corners to the GPU once and draws many copies of it in one instanced call. The
 * constructor records the layout of two buffers in a vertex array: the corners, which stay as they
 * are, and the per-copy data, which Draw refills before each call. Construction, drawing and
 * destruction all need the GL context to be current.
 */
#include "frontend/world3d/GlMesh.h"

#include <cstddef>

namespace brenko {

namespace {
// The shaders' attribute slots: the corner, then the instance's matrix
// (four columns), colour and lighting.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColour = 6, kStyle = 7;
}  // namespace

GlMesh::GlMesh(const std::vector<Vertex>& triangles) : count_(GLsizei(triangles.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(Vertex)), triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // An attribute holds at most four floats, so the matrix takes four slots, 2 to 5, one per
    // column; column 2 starts 32 bytes into the model. A divisor of 1 moves on once per copy
    // instead of once per corner.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              (void*)(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), (void*)offsetof(MeshInstance, colour));
    glVertexAttribDivisor(kColour, 1);
    glEnableVertexAttribArray(kStyle);
    // Reads four floats from `glow` on, so the three floats that follow it in MeshInstance must
    // stay there.
    glVertexAttribPointer(kStyle, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), (void*)offsetof(MeshInstance, glow));
    glVertexAttribDivisor(kStyle, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Draw(const std::vector<MeshInstance>& instances) const {
    if (instances.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A fresh store each frame: the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, count_, GLsizei(instances.size()));
    glBindVertexArray(0);
}

}  // namespace brenko
