#pragma once
// One linked OpenGL shader program with its uniforms' locations looked up once. Needs a current
// context from Build to its destruction.
#include <string>
#include <unordered_map>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links the sources after "#version 330 core" and the defines (names, one a line);
  /// false with the compiler's words in error when they do not build.
  bool Build(const std::string& defines, const char* vertex, const char* fragment, std::string* error);
  /// Makes it the program that draws.
  void Use() const;
  /// A uniform's location; -1 for one the program does not use.
  int Uniform(const char* name);
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace app
