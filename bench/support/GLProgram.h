#pragma once
// One GL program from a vertex and a fragment source, for benchmarks that draw straight through
// the GL: 0 when it does not link.
#include <epoxy/gl.h>

#include <utility>

namespace rd::bench {

inline GLuint LinkProgram(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace rd::bench
