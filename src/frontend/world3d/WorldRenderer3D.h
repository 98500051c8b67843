#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "frontend/world3d/Camera3D.h"
#include "frontend/world3d/GlContext.h"
#include "frontend/world3d/ModelBatch.h"

namespace brenko {

class GlMesh;
class GlProgram;

// How much the 3D view costs, by the engine's quality level: the share of
// the picture's resolution it draws at (scaled up after), how far it sees,
// and whether things cast shadows.
struct Quality3D {
    float renderScale = 1;
    float drawMetres = 250;
    bool shadows = true;

    static Quality3D ForLevel(int qualityLevel);
};

// Draws a frame's models in OpenGL 3.3 core into a frame buffer of its own
// and reads the picture back: a sky with the sun, the models lit by the sun
// (a directional light, with flat shadows on the ground), fog that closes at
// the draw distance. Meshes are made once; each shape is drawn in one
// instanced call per pass.
class WorldRenderer3D {
public:
    // Throws NoGlContext, or std::runtime_error for a shader that does not
    // compile (naming it and the driver's message).
    WorldRenderer3D();
    ~WorldRenderer3D();
    WorldRenderer3D(const WorldRenderer3D&) = delete;
    WorldRenderer3D& operator=(const WorldRenderer3D&) = delete;

    // The picture of `batch` through `camera`, `size` pixels, as RGBA rows
    // from the top.
    const std::vector<uint8_t>& Draw(const ModelBatch& batch, const Camera3D& camera, SDL_Point size, bool shadows);

private:
    void Resize(SDL_Point size);
    void DrawPass(const std::vector<MeshInstance> (&lists)[ModelBatch::kShapes]) const;

    GlContext context_;
    std::unique_ptr<GlProgram> lit_, walls_, sky_, shadow_;
    std::vector<std::unique_ptr<GlMesh>> meshes_;  // by Shape
    std::unique_ptr<GlMesh> dome_;
    unsigned frameBuffer_ = 0, colour_ = 0, depth_ = 0;
    SDL_Point size_{0, 0};
    std::vector<uint8_t> pixels_;
};

}  // namespace brenko
