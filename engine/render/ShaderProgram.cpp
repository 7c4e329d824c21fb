/*
 * Compiles a vertex and a fragment shader, links them and gives the GL program to an object that
 * deletes it when destroyed. A failure at any stage deletes the objects made so far and returns
 * null, with a message if the caller passed a string for it.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zeroed character, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = shaderLog(shader);
    glDeleteShader(shader);
    // GL never uses 0 as a shader name, so build() can take it as failure.
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const char* vertexSource, const char* fragmentSource,
                                                    std::string* error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return nullptr;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them with the program, so neither path
    // below has to clean them up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        if (error) *error = "shader program does not link";
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

int ShaderProgram::attribute(const char* name) const {
    // Gives -1 when the linked program has no active attribute of that name, which includes one
    // the compiler dropped as unused.
    return glGetAttribLocation(program_, name);
}

int ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace engine
