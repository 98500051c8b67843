#include "frontend/world3d/GlContext.h"

#include <string>

#include <epoxy/egl.h>

namespace brenko {

namespace {

std::string EglError(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return what + " (EGL error " + code + ")";
}

EGLDisplay SurfacelessDisplay() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw NoGlContext("no OpenGL for the 3D view: EGL has no surfaceless platform (Mesa's libegl-mesa0 is needed)");
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        throw NoGlContext(EglError("no OpenGL for the 3D view: EGL's surfaceless display does not start"));
    return display;
}

}  // namespace

GlContext::GlContext() {
    EGLDisplay display = SurfacelessDisplay();
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) throw NoGlContext(EglError("no OpenGL for the 3D view: EGL offers no desktop OpenGL"));
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    if (!eglChooseConfig(display, configWanted, &config, 1, &found) || found == 0)
        throw NoGlContext(EglError("no OpenGL for the 3D view: EGL has no OpenGL configuration"));
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    if (context_ == EGL_NO_CONTEXT)
        throw NoGlContext(EglError("no OpenGL for the 3D view: the driver makes no OpenGL 3.3 core context"));
    MakeCurrent();
}

GlContext::~GlContext() {
    // The display stays initialised: EGL shares it with every other context
    // of the process.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void GlContext::MakeCurrent() const {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        throw NoGlContext(EglError("no OpenGL for the 3D view: its context cannot be made current"));
}

}  // namespace brenko
