#pragma once

#include <string>

#include <epoxy/gl.h>

namespace brenko {

// A linked pair of shaders. A shader that does not compile, or a pair that
// does not link, throws std::runtime_error naming the shader and the
// driver's message.
class GlProgram {
public:
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace brenko
