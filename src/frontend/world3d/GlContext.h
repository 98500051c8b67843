#pragma once

#include <stdexcept>

namespace brenko {

// No OpenGL to draw the 3D view with: the message names the missing piece.
class NoGlContext : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An OpenGL 3.3 core context of our own, through EGL on Mesa's surfaceless
// platform: it needs no display, so the window and the off-screen pictures
// draw the 3D view the same way (into a frame buffer of the view's own),
// with a graphics card or on Mesa's software rasterizer.
class GlContext {
public:
    // Throws NoGlContext.
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Later GL calls on this thread go to this context.
    void MakeCurrent() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace brenko
