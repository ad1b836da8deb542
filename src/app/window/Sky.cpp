/*
 * Chooses on each call between a plain clear and one shader-drawn triangle. Draw asks
 * ShowsMoreThanHorizon, which weighs the colours, the stars and the angle between the view and the
 * sun; only a list that passes uses the program and vertex array made by Init, so Init has to
 * succeed before such a Draw.
 */
#include "app/window/Sky.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "app/window/ShaderSources.h"

namespace app {

namespace {

// The glow's reach (as the shader draws it: out to the cosine 0.970) in radians, with a margin.
constexpr float kGlowRadians = 0.26f;

bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

}  // namespace

Sky::~Sky() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Sky::Init(std::string* error) {
  if (!program_.Build("", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  return true;
}

bool Sky::ShowsMoreThanHorizon(const DrawList& list) {
  if (!list.hasCamera) return false;
  if (!Same(list.clearColor, list.zenithColor) || list.stars > 0) return true;
  glm::vec3 sun = -list.lightDirection;
  float length = glm::length(sun);
  if (length < 1e-6f) return false;
  sun /= length;
  if (sun.y < -0.05f) return false;  // set below the horizon
  // The eye looks along -z; the view's corners are the farthest from its middle.
  glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(list.view) * glm::vec4(0, 0, -1, 0)));
  // The inverse diagonal terms are the tangents of the view's half angles. A 16:9 view 60 degrees
  // high gives ty 0.577 and tx 1.026, so its corner lies 0.867 rad from the middle and a sun
  // within 1.127 rad counts as seen.
  float tx = list.projection[0][0] != 0 ? 1 / std::abs(list.projection[0][0]) : 1;
  float ty = list.projection[1][1] != 0 ? 1 / std::abs(list.projection[1][1]) : 1;
  float corner = std::atan(std::sqrt(tx * tx + ty * ty));
  // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
  float apart = std::acos(std::clamp(glm::dot(forward, sun), -1.0f, 1.0f));
  return apart < corner + kGlowRadians;
}

void Sky::Draw(const DrawList& list) {
  const engine::Color& h = list.clearColor;
  if (!ShowsMoreThanHorizon(list)) {
    glClearColor(h.r, h.g, h.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  program_.Use();
  // Only the view's turning is kept, so the sky does not shift as the camera moves.
  glm::mat4 rotation = glm::mat4(glm::mat3(list.view));
  glm::mat4 inverse = glm::inverse(list.projection * rotation);
  glUniformMatrix4fv(program_.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3f(program_.Uniform("uHorizon"), h.r, h.g, h.b);
  glUniform3f(program_.Uniform("uZenith"), list.zenithColor.r, list.zenithColor.g, list.zenithColor.b);
  glm::vec3 sun = glm::length(list.lightDirection) > 1e-6f ? -glm::normalize(list.lightDirection) : glm::vec3(0, 1, 0);
  glUniform3fv(program_.Uniform("uSunDir"), 1, glm::value_ptr(sun));
  glUniform3f(program_.Uniform("uSunColor"), list.lightColor.r, list.lightColor.g, list.lightColor.b);
  glUniform1f(program_.Uniform("uStars"), std::clamp(list.stars, 0.0f, 1.0f));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth writes go back on, since glClear leaves the depth buffer alone while they are off; the
  // depth test and blending stay disabled.
  glDepthMask(GL_TRUE);
}

}  // namespace app
