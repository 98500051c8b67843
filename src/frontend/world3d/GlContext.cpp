/*
 * Opens an OpenGL 3.3 core context through EGL without a window. The constructor goes from display
 * to API, configuration and context, and leaves the context current; MakeCurrent binds it again
 * later. A step that fails throws NoGlContext with the cause and the advice in kHint.
 */
#include "frontend/world3d/GlContext.h"

#include <string>

#include <epoxy/egl.h>

namespace brenko {

namespace {

constexpr const char* kHint =
    "; the 3D view needs Mesa's EGL and OpenGL drivers (Debian's libegl-mesa0 and libgl1-mesa-dri, which "
    "scripts/setup.sh installs)";

[[noreturn]] void Missing(const std::string& what) { throw NoGlContext("no OpenGL for the 3D view: " + what + kHint); }

// eglGetError reports on the thread's latest EGL call, so this must run before another one is
// made.
std::string EglError(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return what + " (EGL error " + code + ")";
}

EGLDisplay SurfacelessDisplay() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        Missing("EGL has no surfaceless platform");
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        Missing(EglError("EGL's surfaceless display does not start"));
    return display;
}

}  // namespace

GlContext::GlContext() {
    EGLDisplay display = SurfacelessDisplay();
    display_ = display;
    // eglCreateContext makes a context for the bound API, and EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) Missing(EglError("EGL offers no desktop OpenGL"));
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    // The search can succeed with no match, so found is checked too.
    if (!eglChooseConfig(display, configWanted, &config, 1, &found) || found == 0)
        Missing(EglError("EGL has no OpenGL configuration"));
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    if (context_ == EGL_NO_CONTEXT)
        Missing(EglError("the driver makes no OpenGL 3.3 core context"));
    MakeCurrent();
}

GlContext::~GlContext() {
    // The display stays initialised: EGL shares it with every other context
    // of the process.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The context is released first, since EGL puts off destroying one that is still current.
    eglDestroyContext(display_, context_);
}

void GlContext::MakeCurrent() const {
    // With no surface there is no default framebuffer, so drawing needs a framebuffer object.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        Missing(EglError("its context cannot be made current"));
}

}  // namespace brenko
