#include "frontend/world3d/WorldRenderer3D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <epoxy/gl.h>

#include "frontend/world3d/GlMesh.h"
#include "frontend/world3d/GlProgram.h"
#include "frontend/world3d/MeshShapes.h"

namespace brenko {

namespace {

// Each face of these low-poly models is flat and each part has one colour,
// so the sun's light is worked out once a face, at its corners, and handed
// on unchanged (flat). A fragment adds only the fog, from its depth (the
// draw distance is a depth too: what lies beyond it is cut off there, fully
// fogged); the walls' fragments add their windows; the sky's, its colour
// from the horizon up. Each kind of fragment has a shader of its own: a
// shader that chose between them by a uniform would run every branch.
const char* kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 style;
uniform mat4 viewProjection;
uniform vec3 towardsSun;
flat out vec4 shade;
void main() {
    gl_Position = viewProjection * (model * vec4(position, 1.0));
    vec3 n = normalize(mat3(model) * normal);
    float sun = max(dot(n, towardsSun), 0.0);
    float light = mix(0.32 + 0.18 * (0.5 + 0.5 * n.y) + 0.62 * sun, 1.0, style.x);
    shade = vec4(colour.rgb * light, colour.a);
}
)";

// The fog: none to 45 % of the draw distance, all of it at the distance.
// `fog` is (1 / (0.55 distance), -0.45 / 0.55); (0, 0) for none.
const char* kLitFragmentShader = R"(#version 330 core
flat in vec4 shade;
uniform vec3 fogColour;
uniform vec2 fog;
out vec4 fragment;
void main() {
    fragment = vec4(mix(shade.rgb, fogColour, clamp(fog.x / gl_FragCoord.w + fog.y, 0.0, 1.0)), shade.a);
}
)";

// A building's walls (no roof: its roof slab covers the top), with the
// place on the wall where each corner is: across it and up, in metres.
const char* kWallsVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
uniform vec3 towardsSun;
flat out vec4 shade;
flat out float light;
out vec2 wall;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    vec3 n = normalize(mat3(model) * normal);
    light = 0.32 + 0.18 * (0.5 + 0.5 * n.y) + 0.62 * max(dot(n, towardsSun), 0.0);
    shade = vec4(colour.rgb * light, colour.a);
    wall = abs(n.x) > abs(n.z) ? world.zy : world.xy;
}
)";

// Windows in rows on a wall: dark glass, some lit, between floors 3.2 m
// apart above the ground floor's 1.2 m.
const char* kWallsFragmentShader = R"(#version 330 core
flat in vec4 shade;
flat in float light;
in vec2 wall;
uniform vec3 fogColour;
uniform vec2 fog;
out vec4 fragment;
void main() {
    vec2 cell = vec2(wall.x / 3.0, (wall.y - 1.2) / 3.2);
    vec2 inCell = fract(cell);
    bool glass = wall.y >= 1.2 && inCell.x >= 0.2 && inCell.x <= 0.8 && inCell.y >= 0.25 && inCell.y <= 0.8;
    float lit = fract(sin(dot(floor(cell), vec2(12.9898, 78.233))) * 43758.5453);
    vec3 base = glass ? (lit > 0.8 ? vec3(0.95, 0.85, 0.55) : vec3(0.22, 0.3, 0.42)) * light : shade.rgb;
    fragment = vec4(mix(base, fogColour, clamp(fog.x / gl_FragCoord.w + fog.y, 0.0, 1.0)), shade.a);
}
)";

// The sky: a dome round the eye, pale at the horizon, deep blue overhead,
// behind everything.
const char* kSkyVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
uniform vec3 fogColour;
out vec3 tint;
void main() {
    gl_Position = (viewProjection * (model * vec4(position, 1.0))).xyww;
    float up = clamp(normalize(position).y * 2.5, 0.0, 1.0);
    tint = mix(fogColour, vec3(0.28, 0.5, 0.85), up);
}
)";

const char* kSkyFragmentShader = R"(#version 330 core
in vec3 tint;
out vec4 fragment;
void main() { fragment = vec4(tint, 1.0); }
)";

// What casts a shadow, pressed flat onto the ground along the sun's rays.
const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
uniform mat4 flatten;
void main() { gl_Position = viewProjection * (flatten * (model * vec4(position, 1.0))); }
)";

const char* kShadowFragmentShader = R"(#version 330 core
out vec4 fragment;
void main() { fragment = vec4(0.0, 0.0, 0.0, 0.38); }
)";

constexpr float kSunUp = 0.75f;
const Vec3 kTowardsSun = Mat4::Unit({-0.45f, kSunUp, -0.55f});
const float kFog[3] = {0.72f, 0.8f, 0.88f};
// Shadows lie just above the roads and their markings.
constexpr float kShadowHeight = 0.065f;

// Everything pressed flat onto the ground along the sun's rays.
Mat4 Flattening() {
    Mat4 m;
    m.at(0, 1) = -kTowardsSun.x / kTowardsSun.y;
    m.at(1, 1) = 0;
    m.at(1, 3) = kShadowHeight;
    m.at(2, 1) = -kTowardsSun.z / kTowardsSun.y;
    return m;
}

}  // namespace

Quality3D Quality3D::ForLevel(int qualityLevel) {
    if (qualityLevel <= 0) return {0.5f, 160, false};
    if (qualityLevel == 1) return {1, 220, true};
    return {1, 320, true};
}

WorldRenderer3D::WorldRenderer3D() {
    lit_ = std::make_unique<GlProgram>("world3d lit", kLitVertexShader, kLitFragmentShader);
    walls_ = std::make_unique<GlProgram>("world3d walls", kWallsVertexShader, kWallsFragmentShader);
    sky_ = std::make_unique<GlProgram>("world3d sky", kSkyVertexShader, kSkyFragmentShader);
    shadow_ = std::make_unique<GlProgram>("world3d shadow", kShadowVertexShader, kShadowFragmentShader);
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Box()));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Cylinder(10)));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Sphere(5, 8)));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Arrow()));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Walls()));
    dome_ = std::make_unique<GlMesh>(MeshShapes::Dome(6, 16));
}

WorldRenderer3D::~WorldRenderer3D() {
    context_.MakeCurrent();
    meshes_.clear();
    dome_.reset();
    lit_.reset();
    walls_.reset();
    sky_.reset();
    shadow_.reset();
    glDeleteFramebuffers(1, &frameBuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void WorldRenderer3D::Resize(SDL_Point size) {
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    if (!frameBuffer_) {
        glGenFramebuffers(1, &frameBuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the 3D view's frame buffer is not complete");
    pixels_.resize(size_t(size.x) * size_t(size.y) * 4);
}

void WorldRenderer3D::DrawPass(const std::vector<MeshInstance> (&lists)[ModelBatch::kShapes]) const {
    lit_->Use();
    for (int shape = 0; shape < ModelBatch::kShapes; ++shape)
        if (shape != int(Shape::Walls)) meshes_[shape]->Draw(lists[shape]);
    if (lists[int(Shape::Walls)].empty()) return;
    walls_->Use();
    meshes_[int(Shape::Walls)]->Draw(lists[int(Shape::Walls)]);
}

const std::vector<uint8_t>& WorldRenderer3D::Draw(const ModelBatch& batch, const Camera3D& camera, SDL_Point size,
                                                  bool shadows) {
    context_.MakeCurrent();
    Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, size.x, size.y);
    glClearColor(kFog[0], kFog[1], kFog[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Rows come back from the bottom: the picture is drawn upside down so
    // that they read from the top.
    Mat4 flip;
    flip.at(1, 1) = -1;
    Mat4 viewProjection = flip * camera.Projection(float(size.x) / float(size.y)) * camera.View();
    const float fogRange = 0.55f * camera.farMetres;
    for (const GlProgram* program : {lit_.get(), walls_.get(), sky_.get(), shadow_.get()}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("viewProjection"), 1, GL_FALSE, viewProjection.m);
        glUniform3f(program->Uniform("towardsSun"), kTowardsSun.x, kTowardsSun.y, kTowardsSun.z);
        glUniform3f(program->Uniform("fogColour"), kFog[0], kFog[1], kFog[2]);
        glUniform2f(program->Uniform("fog"), 1 / fogRange, -0.45f / 0.55f);
    }
    shadow_->Use();
    Mat4 flat = Flattening();
    glUniformMatrix4fv(shadow_->Uniform("flatten"), 1, GL_FALSE, flat.m);

    // Nearer things first, so that what they hide costs no shading: the
    // solid models (each kind near first), then the streets and the ground
    // under them, then the sun and the sky dome round the eye where
    // nothing stands.
    // Faces turn counter-clockwise seen from outside; those turned away are not drawn.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    DrawPass(batch.casters);
    DrawPass(batch.solid);
    // The sun: a glowing disc far off along its rays, through no fog.
    float dome = camera.farMetres * 0.9f;
    MeshInstance sun{Mat4::Placed(camera.eye + kTowardsSun * (dome * 0.8f), {}, {dome * 0.05f, dome * 0.05f, dome * 0.05f})};
    sun.colour[0] = 1, sun.colour[1] = 0.97f, sun.colour[2] = 0.85f, sun.glow = 1;
    lit_->Use();
    glUniform2f(lit_->Uniform("fog"), 0, 0);
    meshes_[int(Shape::Sphere)]->Draw({sun});
    glUniform2f(lit_->Uniform("fog"), 1 / fogRange, -0.45f / 0.55f);
    sky_->Use();
    // The dome is seen from inside; below the horizon the clear colour is
    // the fog's, as the ground's is far off.
    glDisable(GL_CULL_FACE);
    dome_->Draw({MeshInstance{Mat4::Placed(camera.eye, {}, {2 * dome, 2 * dome, 2 * dome})}});

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (shadows) {
        // Each pixel darkened once, however many shadows fall on it.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        // Pressed flat, the faces towards the sun turn to the sky and cover
        // the shadow once: those turned away are not drawn.
        glEnable(GL_CULL_FACE);
        shadow_->Use();
        for (int shape = 0; shape < ModelBatch::kShapes; ++shape) meshes_[shape]->Draw(batch.casters[shape]);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
    }
    DrawPass(batch.clear);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    return pixels_;
}

}  // namespace brenko
