#pragma once

#include <memory>
#include <string>

namespace engine {

// A linked GLSL ES program. Made and used only with a current GL context.
class ShaderProgram {
  public:
    // Nothing, with the compiler's log in `error`, when a stage does not compile or the program does not
    // link.
    static std::unique_ptr<ShaderProgram> build(const char* vertexSource, const char* fragmentSource,
                                                std::string* error = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned name() const { return program_; }
    int attribute(const char* name) const;
    int uniform(const char* name) const;

  private:
    explicit ShaderProgram(unsigned program) : program_(program) {}

    unsigned program_;
};

}  // namespace engine
