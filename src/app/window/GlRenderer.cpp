#include "app/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "app/window/PrimitiveMeshes.h"
#include "app/window/UiGeometry.h"

namespace app {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormal * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
})";

// Desktop has no texture pictures: a textured material shows a pattern of its own (seeded by the
// texture's name) that follows the texture's offset and tiling, so scrolling water still scrolls.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uTextured;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform float uPattern;
out vec4 oColor;
void main() {
  vec4 c = uColor;
  if (uTextured == 1) {
    vec2 uv = vUv * uTexScale + uTexOffset;
    float s = 0.5 + 0.5 * sin((uv.x * (3.0 + uPattern) + uv.y * 2.0) * 6.2831853);
    c.rgb *= 0.82 + 0.18 * s;
  }
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    c.rgb = c.rgb * (uAmbient + uLightColor * d) + uEmission;
  }
  oColor = c;
})";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = uColor * texture(uTex, vUv); })";

const char* kPointVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aAlpha;
uniform mat4 uViewProj;
uniform float uSize;
out float vAlpha;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = clamp(uSize / max(gl_Position.w, 0.1), 1.0, 64.0);
  vAlpha = aAlpha;
})";

const char* kPointFs = R"(#version 330 core
in float vAlpha;
uniform vec4 uColor;
out vec4 oColor;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  if (dot(d, d) > 1.0) discard;
  oColor = vec4(uColor.rgb, uColor.a * vAlpha);
})";

unsigned Compile(GLenum kind, const char* source, std::string* error) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vs, const char* fs, std::string* error) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
  unsigned f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!v || !f) return 0;
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

int Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

float PatternOf(const std::string& texture) {
  uint32_t h = 2166136261u;
  for (char c : texture) h = (h ^ uint8_t(c)) * 16777619u;
  return float(h % 5);
}

// A small, repeatable random number from a seed and an index, 0 to 1.
float Noise(uint32_t seed, uint32_t i) {
  uint32_t x = seed ^ (i * 0x9E3779B9u);
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return float(x & 0xFFFFFF) / float(0xFFFFFF);
}

void Upload(unsigned vao, unsigned vbo, const std::vector<MeshVertex>& v) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
}

}  // namespace

bool GlRenderer::Init(const std::string& fontFile, const std::string& assetRoot, std::string* error) {
  pictures_ = std::make_unique<PictureCache>(assetRoot);
  meshProgram_ = Link(kMeshVs, kMeshFs, error);
  uiProgram_ = meshProgram_ ? Link(kUiVs, kUiFs, error) : 0;
  pointProgram_ = uiProgram_ ? Link(kPointVs, kPointFs, error) : 0;
  if (!pointProgram_) return false;
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), (void*)(2 * sizeof(float)));
  glGenVertexArrays(1, &pointVao_);
  glGenBuffers(1, &pointVbo_);
  glBindVertexArray(pointVao_);
  glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float), (void*)(3 * sizeof(float)));
  glGenVertexArrays(1, &custom_.vao);
  glGenBuffers(1, &custom_.vbo);
  // Plain shapes sample a one-pixel white texture, so one shader draws shapes and texts.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindVertexArray(0);
  return text_.Open(fontFile, error);
}

GlRenderer::~GlRenderer() {
  pictures_.reset();
  for (auto& [type, b] : primitives_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
  }
  if (custom_.vao) glDeleteVertexArrays(1, &custom_.vao);
  if (custom_.vbo) glDeleteBuffers(1, &custom_.vbo);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (pointVao_) glDeleteVertexArrays(1, &pointVao_);
  if (pointVbo_) glDeleteBuffers(1, &pointVbo_);
  if (white_) glDeleteTextures(1, &white_);
  for (unsigned p : {meshProgram_, uiProgram_, pointProgram_})
    if (p) glDeleteProgram(p);
}

const GlRenderer::Buffer& GlRenderer::MeshBuffer(const MeshItem& item) {
  if (item.primitive == engine::PrimitiveType::Custom && item.mesh) {
    std::vector<MeshVertex> v = MeshTriangles(*item.mesh);
    Upload(custom_.vao, custom_.vbo, v);
    custom_.vertices = int(v.size());
    return custom_;
  }
  auto it = primitives_.find(int(item.primitive));
  if (it != primitives_.end()) return it->second;
  Buffer b;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  std::vector<MeshVertex> v = MeshTriangles(engine::Mesh::Primitive(item.primitive));
  Upload(b.vao, b.vbo, v);
  b.vertices = int(v.size());
  return primitives_.emplace(int(item.primitive), b).first->second;
}

void GlRenderer::DrawMeshes(const DrawList& list, RenderStats& stats) {
  glUseProgram(meshProgram_);
  glm::mat4 viewProj = list.projection * list.view;
  glUniformMatrix4fv(Uniform(meshProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(Uniform(meshProgram_, "uLightDir"), 1, glm::value_ptr(list.lightDirection));
  glUniform3f(Uniform(meshProgram_, "uLightColor"), list.lightColor.r, list.lightColor.g, list.lightColor.b);
  glUniform3f(Uniform(meshProgram_, "uAmbient"), list.ambient.r, list.ambient.g, list.ambient.b);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides: scene data winds some triangles either way, and the view matrix mirrors z.
  glDisable(GL_CULL_FACE);
  bool blending = false;
  for (const MeshItem& m : list.meshes) {
    if (m.transparent && !blending) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    const Buffer& b = MeshBuffer(m);
    if (b.vertices == 0) continue;
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m.model)));
    glUniformMatrix4fv(Uniform(meshProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(m.model));
    glUniformMatrix3fv(Uniform(meshProgram_, "uNormal"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(Uniform(meshProgram_, "uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(Uniform(meshProgram_, "uEmission"), m.emission.r, m.emission.g, m.emission.b);
    glUniform1i(Uniform(meshProgram_, "uLit"), m.lit ? 1 : 0);
    glUniform1i(Uniform(meshProgram_, "uTextured"), m.texture.empty() ? 0 : 1);
    glUniform2f(Uniform(meshProgram_, "uTexOffset"), m.textureOffset.x, m.textureOffset.y);
    glUniform2f(Uniform(meshProgram_, "uTexScale"), m.textureScale.x, m.textureScale.y);
    glUniform1f(Uniform(meshProgram_, "uPattern"), PatternOf(m.texture));
    glBindVertexArray(b.vao);
    glDrawArrays(GL_TRIANGLES, 0, b.vertices);
    ++stats.meshes;
    stats.triangles += b.vertices / 3;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawParticles(const DrawList& list, RenderStats& stats) {
  if (list.particles.empty()) return;
  constexpr int kPerEffect = 40;
  glUseProgram(pointProgram_);
  glm::mat4 viewProj = list.projection * list.view;
  glUniformMatrix4fv(Uniform(pointProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(Uniform(pointProgram_, "uSize"), list.layout.view.height * 0.04f);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(pointVao_);
  glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
  std::vector<float> data;
  for (const ParticleItem& p : list.particles) {
    data.clear();
    float duration = std::max(p.duration, 0.01f);
    for (uint32_t i = 0; i < kPerEffect; ++i) {
      // Each particle flies out from the effect along its own direction; a looping effect staggers them.
      float phase = float(std::fmod(p.time / duration, 1.0));
      float t = p.loop ? std::fmod(phase + Noise(p.seed, i * 7 + 3), 1.0f) : std::min(1.0f, float(p.time / duration));
      Vector3 dir{Noise(p.seed, i * 3) * 2 - 1, Noise(p.seed, i * 3 + 1) * 1.5f - 0.25f, Noise(p.seed, i * 3 + 2) * 2 - 1};
      float reach = 0.4f + 1.6f * Noise(p.seed, i * 5 + 4);
      Vector3 at = p.position + dir * reach * t - Vector3(0, 0.8f * t * t, 0);
      data.insert(data.end(), {at.x, at.y, at.z, 1 - t});
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glUniform4f(Uniform(pointProgram_, "uColor"), p.color.r, p.color.g, p.color.b, p.color.a);
    glDrawArrays(GL_POINTS, 0, kPerEffect);
    stats.particles += kPerEffect;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_PROGRAM_POINT_SIZE);
}

void GlRenderer::DrawTriangles2D(const std::vector<float>& xyuv, Color color, unsigned texture) {
  if (xyuv.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(xyuv.size() * sizeof(float)), xyuv.data(), GL_STREAM_DRAW);
  glUniform4f(Uniform(uiProgram_, "uColor"), color.r, color.g, color.b, color.a);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(xyuv.size() / 4));
}

void GlRenderer::DrawUi(const DrawList& list, size_t first, size_t last, RenderStats& stats) {
  glUseProgram(uiProgram_);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform2f(Uniform(uiProgram_, "uScreen"), list.layout.framebuffer.x, list.layout.framebuffer.y);
  glUniform1i(Uniform(uiProgram_, "uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  std::vector<float> v;
  for (size_t index = first; index < last && index < list.ui.size(); ++index) {
    const UiItem& item = list.ui[index];
    v.clear();
    if (item.kind == UiKind::Text) {
      int wrap = item.text.find('\n') == std::string::npos && item.rect.width > 0 ? int(item.rect.width) : 0;
      // Placed in its rectangle by its alignment: columns left, centre, right; rows upper, middle, lower.
      int a = int(item.alignment);
      const TextTexture* t = text_.Get(item.text, int(std::lround(item.fontPixels)), wrap, a % 3);
      if (!t) continue;
      float w = float(t->width), h = float(t->height);
      float x = item.rect.x + (a % 3 == 0 ? 0 : a % 3 == 1 ? (item.rect.width - w) * 0.5f : item.rect.width - w);
      float y = item.rect.y + (a / 3 == 0 ? item.rect.height - h : a / 3 == 1 ? (item.rect.height - h) * 0.5f : 0);
      x = std::round(x);
      y = std::round(y);
      v = {x, y, 0, 1, x + w, y, 1, 1, x + w, y + h, 1, 0, x, y, 0, 1, x + w, y + h, 1, 0, x, y + h, 0, 0};
      DrawTriangles2D(v, item.color, t->texture);
    } else {
      unsigned picture = item.kind == UiKind::Image ? pictures_->Get("sprites", item.sprite)
                                                    : pictures_->Get("textures", item.texture);
      // A sprite with a picture shows it in its rectangle (filled as its fill says); the built-in
      // shapes stand in only for sprites without one.
      if (picture && item.kind == UiKind::Image && item.imageType == engine::ImageType::Sliced) {
        if (std::optional<SpriteBorder> border = pictures_->Border(item.sprite)) {
          TexturedTriangles sliced =
              SlicedTriangles(item.rect, *border, pictures_->Size("sprites", item.sprite), item.canvasScale);
          for (size_t i = 0; i < sliced.positions.size(); ++i)
            v.insert(v.end(), {sliced.positions[i].x, sliced.positions[i].y, sliced.uvs[i].x, 1 - sliced.uvs[i].y});
          DrawTriangles2D(v, item.color, picture);
          ++stats.widgets;
          continue;
        }
      }
      UiItem shape = item;
      if (picture || item.kind != UiKind::Image) shape.sprite.clear();
      if (item.kind != UiKind::Image) shape.imageType = engine::ImageType::Simple;
      std::vector<Vector2> tris = ImageTriangles(shape);
      // The picture spans the rectangle (a raw image through its UV window); a fill clips it.
      engine::Rect uv = item.kind == UiKind::RawImage ? item.uvRect : engine::Rect{0, 0, 1, 1};
      const engine::Rect& r = item.rect;
      for (Vector2 p : tris) {
        float u = r.width > 0 ? (p.x - r.x) / r.width : 0, t = r.height > 0 ? (p.y - r.y) / r.height : 0;
        v.insert(v.end(), {p.x, p.y, uv.x + u * uv.width, 1 - (uv.y + t * uv.height)});
      }
      DrawTriangles2D(v, item.color, picture ? picture : white_);
    }
    ++stats.widgets;
  }
  glDisable(GL_BLEND);
}

RenderStats GlRenderer::Draw(const DrawList& list) {
  RenderStats stats;
  const ViewLayout& l = list.layout;
  glViewport(0, 0, int(l.framebuffer.x), int(l.framebuffer.y));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);  // where no camera draws
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(int(l.view.x), int(l.view.y), int(l.view.width), int(l.view.height));
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, int(l.framebuffer.x), int(l.framebuffer.y));
  DrawUi(list, 0, list.backdrop, stats);
  if (list.hasCamera) {
    glViewport(int(l.view.x), int(l.view.y), int(l.view.width), int(l.view.height));
    DrawMeshes(list, stats);
    DrawParticles(list, stats);
  }
  glViewport(0, 0, int(l.framebuffer.x), int(l.framebuffer.y));
  DrawUi(list, list.backdrop, list.ui.size(), stats);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  text_.EndFrame();
  return stats;
}

std::vector<unsigned char> GlRenderer::DrawIds(const DrawList&) { return {}; }

std::vector<unsigned char> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<unsigned char> rows(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL reads from the bottom row up; images go from the top down.
  std::vector<unsigned char> out(rows.size());
  size_t stride = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, out.data() + size_t(y) * stride);
  return out;
}

}  // namespace app
