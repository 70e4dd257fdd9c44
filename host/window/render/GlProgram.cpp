/*
 * Compiles a vertex and a fragment shader, links them into a program, and wraps a vertex array
 * with its one buffer, each GL object owned by one C++ object that deletes it when destroyed. A
 * compile or link failure throws Error with the driver's log, after deleting the object that
 * failed and any shader already made. To describe a vertex layout, call Bind first so Attribute's
 * offsets refer to this buffer.
 */
#include "GlProgram.h"

#include "base/Error.h"

namespace host {

namespace {

// Shaders and programs report their failures alike, each through its own functions.
void ThrowIfFailed(GLuint object, GLenum status, void (*getStatus)(GLuint, GLenum, GLint*),
                   void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*release)(GLuint), const std::string& failure) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    // A nonzero status is success; otherwise the log goes into a zeroed buffer, so it stays
    // terminated even if the driver writes nothing.
    if (ok) return;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    // The failed object is deleted before the throw, because the caller receives only the message
    // and no handle to it.
    release(object);
    throw Error(failure + log);
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    ThrowIfFailed(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                  "the " + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader does not compile: ");
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails, so it is deleted here
        // before the error goes on.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Once both shaders are attached and linked they can be deleted; GL keeps them until the
    // program itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // A constructor that throws never runs its destructor, so deleting the program here on a link
    // failure does not happen twice.
    ThrowIfFailed(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                  "the " + name + " shaders do not link: ");
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

GlVertexArray::GlVertexArray() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
}

GlVertexArray::~GlVertexArray() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

void GlVertexArray::Attribute(GLuint index, int count, int stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(index);
    // GL reads the pointer argument as a byte offset into the buffer bound to GL_ARRAY_BUFFER,
    // which is why Bind must come first.
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

}  // namespace host
