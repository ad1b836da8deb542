/*
 * Compiles a vertex and a fragment source into one linked program and hands out its uniform
 * locations. Build puts the version line and the defines in front of both sources, so one pair can
 * give several programs, and it replaces the current program only after a successful link. Use and
 * Uniform need such a Build first.
 */
#include "app/window/GlProgram.h"

#include <epoxy/gl.h>

#include <sstream>

namespace app {

namespace {

unsigned Compile(GLenum kind, const std::string& source, std::string* error) {
  unsigned s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& defines, const char* vertex, const char* fragment, std::string* error) {
  std::string head = "#version 330 core\n";
  std::istringstream names(defines);
  for (std::string name; std::getline(names, name);)
    if (!name.empty()) head += "#define " + name + "\n";
  unsigned v = Compile(GL_VERTEX_SHADER, head + vertex, error);
  unsigned f = v ? Compile(GL_FRAGMENT_SHADER, head + fragment, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return false;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away with the program, so either
  // outcome below frees them.
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // The cached locations belong to the program just replaced.
  uniforms_.clear();
  return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  int at = glGetUniformLocation(id_, name);
  // A -1 is remembered too; OpenGL ignores uploads to it.
  uniforms_.emplace(name, at);
  return at;
}

}  // namespace app
