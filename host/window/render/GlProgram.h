// Shader programs and buffers, owned by one object each so they go with the context's renderer.
#pragma once

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "Gl.h"

namespace host {

// A linked vertex + fragment program. Throws Error with the compiler's log, naming the program.
class GlProgram {
public:
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    // Uniforms of the program in use, by name.
    void Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
    void Set(const char* name, double value) const { glUniform1f(Uniform(name), static_cast<float>(value)); }
    void Set(const char* name, const glm::vec2& v) const { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) const { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::mat4& m) const {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
};

// A vertex array with one vertex buffer, for data that is uploaded whole.
struct GlVertexArray {
    GLuint vao = 0, vbo = 0;

    GlVertexArray();
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Binds both; the caller then sets its attributes or uploads.
    void Bind() const;
    // Float attribute `index` of `count` components at `offset` bytes into each `stride`-byte record;
    // divisor 1 steps it once per instance.
    static void Attribute(GLuint index, int count, int stride, std::size_t offset, GLuint divisor = 0);
};

}  // namespace host
