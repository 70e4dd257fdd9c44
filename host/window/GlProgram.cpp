/*
 * Wraps OpenGL shader programs and vertex arrays. Each shader is compiled from source and the
 * program is linked; either failure throws with the driver's log. The shader objects are freed
 * whether the build succeeds or fails. A vertex array is created with its one buffer, and
 * attributes are described after Bind while that buffer is bound.
 */
#include "GlProgram.h"

#include "base/Error.h"

namespace host {

namespace {

// Returns a compiled shader of the given type. The log is cut at 2048 characters.
GLuint Compile(const std::string& name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The failed shader is deleted before throwing, since no caller gets its id.
        glDeleteShader(shader);
        throw Error("the " + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                    " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Once a program is linked, deleting its shaders only marks them; OpenGL frees them with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The program is deleted before throwing, because the constructor never finishes and the
        // destructor will not run.
        glDeleteProgram(id_);
        throw Error("the " + name + " shaders do not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Each vertex array owns exactly one buffer, made alongside it.
GlVertexArray::GlVertexArray() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
}

GlVertexArray::~GlVertexArray() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// The GL_ARRAY_BUFFER binding is not part of a vertex array's state, so both are bound together
// before uploading or describing data.
void GlVertexArray::Bind() const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

// Describes float attribute `index` in the buffer bound now. Stride and offset are in bytes, and
// the offset is passed as a pointer as OpenGL requires. Divisor 0 steps per vertex; 1 steps per
// instance.
void GlVertexArray::Attribute(GLuint index, int count, int stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

}  // namespace host
