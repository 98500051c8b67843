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

// Each face of these low-poly models is flat, so the sun's light is worked
// out at the corners; a fragment adds the windows and the fog (a ground
// hundreds of metres across would be all fog at its corners).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
layout(location = 7) in vec4 style;
uniform mat4 viewProjection;
uniform mat4 flatten;
uniform vec3 towardsSun;
uniform vec3 eye;
uniform vec3 fogColour;
uniform float fogMetres;
uniform int pass;  // 0 lit, 1 shadow, 2 sky
out vec3 worldPosition;
flat out vec3 faceNormal;
out vec4 tint;
out float light;
flat out float windows;
void main() {
    vec4 world = flatten * model * vec4(position, 1.0);
    worldPosition = world.xyz;
    gl_Position = viewProjection * world;
    vec3 n = normalize(mat3(model) * normal);
    faceNormal = n;
    windows = style.y;
    if (pass == 2) {
        // The sky: pale at the horizon, deep blue overhead, behind everything.
        gl_Position.z = gl_Position.w;
        float up = clamp(normalize(world.xyz - eye).y * 2.5, 0.0, 1.0);
        tint = vec4(mix(fogColour, vec3(0.28, 0.5, 0.85), up), 1.0);
        light = 1.0;
        return;
    }
    tint = colour;
    float sun = max(dot(n, towardsSun), 0.0);
    light = mix(0.32 + 0.18 * (0.5 + 0.5 * n.y) + 0.62 * sun, 1.0, style.x);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
flat in vec3 faceNormal;
in vec4 tint;
in float light;
flat in float windows;
uniform vec3 eye;
uniform vec3 fogColour;
uniform float fogMetres;
uniform int pass;
out vec4 fragment;

// Windows in rows on a wall: dark glass, some lit, between floors 3.2 m apart.
vec3 Windows(vec3 wall, vec3 n) {
    if (abs(n.y) > 0.5 || worldPosition.y < 1.2) return wall;
    vec2 across = abs(n.x) > abs(n.z) ? worldPosition.zy : worldPosition.xy;
    vec2 cell = vec2(across.x / 3.0, (across.y - 1.2) / 3.2);
    vec2 inCell = fract(cell);
    if (inCell.x < 0.2 || inCell.x > 0.8 || inCell.y < 0.25 || inCell.y > 0.8) return wall;
    float lit = fract(sin(dot(floor(cell), vec2(12.9898, 78.233))) * 43758.5453);
    return lit > 0.8 ? vec3(0.95, 0.85, 0.55) : vec3(0.22, 0.3, 0.42);
}

void main() {
    if (pass == 1) { fragment = vec4(0.0, 0.0, 0.0, 0.38); return; }
    vec3 base = windows > 0.5 ? Windows(tint.rgb, faceNormal) : tint.rgb;
    float fog = pass == 2 ? 0.0 : clamp((length(worldPosition - eye) - fogMetres * 0.45) / (fogMetres * 0.55), 0.0, 1.0);
    fragment = vec4(mix(base * light, fogColour, fog), tint.a);
}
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
    program_ = std::make_unique<GlProgram>("world3d", kVertexShader, kFragmentShader);
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Box()));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Cylinder(10)));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Sphere(5, 8)));
    meshes_.push_back(std::make_unique<GlMesh>(MeshShapes::Arrow()));
    sky_ = std::make_unique<GlMesh>(MeshShapes::Sphere(12, 16));
}

WorldRenderer3D::~WorldRenderer3D() {
    context_.MakeCurrent();
    meshes_.clear();
    sky_.reset();
    program_.reset();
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
    for (int shape = 0; shape < ModelBatch::kShapes; ++shape) meshes_[shape]->Draw(lists[shape]);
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
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("viewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(program_->Uniform("towardsSun"), kTowardsSun.x, kTowardsSun.y, kTowardsSun.z);
    glUniform3f(program_->Uniform("eye"), camera.eye.x, camera.eye.y, camera.eye.z);
    glUniform3f(program_->Uniform("fogColour"), kFog[0], kFog[1], kFog[2]);
    glUniform1f(program_->Uniform("fogMetres"), camera.farMetres);
    glEnable(GL_CULL_FACE);
    GLint pass = program_->Uniform("pass"), flatten = program_->Uniform("flatten");
    Mat4 none;
    glUniformMatrix4fv(flatten, 1, GL_FALSE, none.m);

    // Nearer things first, so that what they hide costs no shading: the
    // solid models, then the streets and the ground under them, then the
    // sky dome round the eye where nothing stands.
    // Faces turn counter-clockwise seen from outside; those turned away are not drawn.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glUniform1i(pass, 0);
    DrawPass(batch.casters);
    DrawPass(batch.solid);
    glUniform1i(pass, 2);
    glDisable(GL_CULL_FACE);  // the dome is seen from inside
    float dome = camera.farMetres * 0.9f;
    sky_->Draw({MeshInstance{Mat4::Placed(camera.eye, {}, {2 * dome, 2 * dome, 2 * dome})}});
    // The sun: a glowing disc far off along its rays.
    glUniform1i(pass, 0);
    MeshInstance sun{Mat4::Placed(camera.eye + kTowardsSun * (dome * 0.8f), {}, {dome * 0.05f, dome * 0.05f, dome * 0.05f})};
    sun.colour[0] = 1, sun.colour[1] = 0.97f, sun.colour[2] = 0.85f, sun.glow = 1;
    glUniform1f(program_->Uniform("fogMetres"), 1e6f);
    meshes_[int(Shape::Sphere)]->Draw({sun});
    glUniform1f(program_->Uniform("fogMetres"), camera.farMetres);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (shadows) {
        // Each pixel darkened once, however many shadows fall on it.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glDepthMask(GL_FALSE);
        glUniform1i(pass, 1);
        Mat4 flat = Flattening();
        glUniformMatrix4fv(flatten, 1, GL_FALSE, flat.m);
        DrawPass(batch.casters);
        glUniformMatrix4fv(flatten, 1, GL_FALSE, none.m);
        glDisable(GL_STENCIL_TEST);
    }
    glUniform1i(pass, 0);
    glDepthMask(GL_FALSE);
    DrawPass(batch.clear);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    return pixels_;
}

}  // namespace brenko
