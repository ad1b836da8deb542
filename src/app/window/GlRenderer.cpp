/*
 * Draws a DrawList with OpenGL, either as the visible frame or as an image of object ids. Draw
 * makes a FramePlan, uploads its data, renders the shadow map if the quality asks for it, then
 * paints sky, backdrop widgets, scene, particles and the remaining widgets. DrawIds uses the same
 * plan and widget code with id colours and returns the pixels. The passes share OpenGL state:
 * ClearFrame leaves the scissor on the camera's view, and the callers switch the viewport between
 * that view and the whole frame buffer. Init must succeed first, and the context must stay
 * current.
 */
#include "app/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/ObjectIdColor.h"
#include "app/window/ShaderSources.h"
#include "app/window/UiGeometry.h"

namespace app {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kMaxJoints = 64;
constexpr int kSamples = 4;

// A small, repeatable random number from a seed and an index, 0 to 1.
float Noise(uint32_t seed, uint32_t i) {
  uint32_t x = seed ^ (i * 0x9E3779B9u);
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // The low 24 bits fit a float exactly, so the result can reach both 0 and 1; seed 0 with index 0
  // gives 0.
  return float(x & 0xFFFFFF) / float(0xFFFFFF);
}

void Viewport(const engine::Rect& r) { glViewport(int(r.x), int(r.y), int(r.width), int(r.height)); }

// The inverse of the view matrix turns eye directions into world ones; the 0 in w keeps the
// camera's position out of the result.
Vector3 CameraForward(const DrawList& list) {
  // The eye looks along its -z.
  return glm::normalize(Vector3(glm::inverse(list.view) * glm::vec4(0, 0, -1, 0)));
}

}  // namespace

// Stops at the first shader that does not build. The scene sources are built four times with
// different defines, the widget sources twice. The font is opened last, so its result is the
// answer for the whole call.
bool GlRenderer::Init(const std::string& fontFile, const std::string& assetRoot, std::string* error) {
  pictures_ = std::make_unique<PictureCache>(assetRoot);
  using namespace shaders;
  if (!lit_.Build("LIT", kSceneVertex, kSceneFragment, error) ||
      !shadowed_.Build("SHADOWS", kSceneVertex, kSceneFragment, error) ||
      !depth_.Build("DEPTH", kSceneVertex, kSceneFragment, error) ||
      !ids_.Build("IDS", kSceneVertex, kSceneFragment, error) || !ui_.Build("", kUiVertex, kUiFragment, error) ||
      !uiIds_.Build("IDS", kUiVertex, kUiFragment, error) || !points_.Build("", kPointVertex, kPointFragment, error) ||
      !sky_.Init(error))
    return false;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  // The vertex array remembers its buffer and layout from here, so later code only binds it and
  // refills the buffer. A widget vertex is four floats, position then texture coordinates: 16
  // bytes, with the coordinates at byte 8.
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

// Needs the context still current, also after this body, when members such as the GlProgram
// objects delete what they hold.
GlRenderer::~GlRenderer() {
  pictures_.reset();
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (pointVao_) glDeleteVertexArrays(1, &pointVao_);
  if (pointVbo_) glDeleteBuffers(1, &pointVbo_);
  if (white_) glDeleteTextures(1, &white_);
}

// Runs before any batch of the plan is drawn: batches refer to these instances by offset and to
// inline meshes by their index in the same list.
void GlRenderer::Prepare(const DrawList& list, const FramePlan& plan) {
  instances_.Upload(plan.instances);
  shapes_.UploadInline(list);
}

void GlRenderer::DrawBatch(const DrawList& list, const app::DrawBatch& b, GlProgram& program, RenderStats& stats,
                           Pass pass) {
  unsigned vao = 0;
  int first = 0, count = 0;
  bool indexed = false;
  switch (b.geometry.kind) {
    case GeometryKind::Primitive:
    case GeometryKind::Inline: {
      ShapeBuffers::Range r = b.geometry.kind == GeometryKind::Primitive ? shapes_.Primitive(b.geometry.primitive)
                                                                          : shapes_.Inline(b.geometry.meshItem);
      vao = r.vao, first = r.first, count = r.count;
      break;
    }
    case GeometryKind::ModelPart:
      if (const ModelBufferCache::Part* part = models_.Get(*b.geometry.model, b.geometry.mesh, b.geometry.part)) {
        vao = part->vao, count = part->indices;
        indexed = true;
      }
      break;
  }
  if (!vao || count == 0 || b.count == 0) return;
  glBindVertexArray(vao);
  // Neither draw call below takes a starting instance, so the batch's offset into the shared array
  // is handed over here, with its vertex array already bound.
  instances_.Point(b.first);
  const std::vector<glm::mat4>* joints = nullptr;
  if (b.skin >= 0 && b.modelItem < list.models.size() && size_t(b.skin) < list.models[b.modelItem].joints.size())
    joints = &list.models[b.modelItem].joints[size_t(b.skin)];
  // Set for every draw, because a uniform keeps its value: an unskinned part drawn after a skinned
  // one would otherwise inherit its setting.
  glUniform1i(program.Uniform("uSkinned"), joints && !joints->empty() ? 1 : 0);
  if (joints && !joints->empty())
    glUniformMatrix4fv(program.Uniform("uJoints"), std::min(kMaxJoints, int(joints->size())), GL_FALSE,
                       glm::value_ptr(joints->front()));
  if (indexed) glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
  else glDrawArraysInstanced(GL_TRIANGLES, first, count, GLsizei(b.count));
  ++stats.drawCalls;
  if (pass == Pass::Shadow) ++stats.shadowDrawCalls;
  // The shadow and id passes leave this count alone. A shape of 36 vertices in 10 instances adds
  // 12 * 10 = 120 triangles.
  if (pass == Pass::Colour) stats.triangles += count / 3 * int(b.count);
}

// Only opaque batches marked as casting are drawn, so see-through objects leave no shadow. The
// depth test keeps the surface nearest the light.
void GlRenderer::DrawShadowMap(const DrawList& list, const FramePlan& plan, const ShadowBox& box, RenderStats& stats) {
  shadowMap_.Begin();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Slope-scaled: faces seen edge-on by the light are pushed back the most, against acne.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(box.viewProjection()));
  for (const app::DrawBatch& b : plan.opaque)
    if (b.castsShadow) DrawBatch(list, b, depth_, stats, Pass::Shadow);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawScene(const DrawList& list, const FramePlan& plan, const ShadowBox* shadow, RenderStats& stats) {
  GlProgram& p = shadow ? shadowed_ : lit_;
  p.Use();
  glm::mat4 viewProj = list.projection * list.view;
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(list.lightDirection));
  glUniform3f(p.Uniform("uLightColor"), list.lightColor.r, list.lightColor.g, list.lightColor.b);
  glUniform3f(p.Uniform("uAmbient"), list.ambient.r, list.ambient.g, list.ambient.b);
  glUniform3fv(p.Uniform("uCamera"), 1, glm::value_ptr(list.cameraPosition));
  glUniform3f(p.Uniform("uFogColor"), list.clearColor.r, list.clearColor.g, list.clearColor.b);
  glUniform1f(p.Uniform("uFogDensity"), std::max(0.0f, list.fogDensity));
  if (shadow) {
    // Clip space to the map's texture coordinates and depth.
    glm::mat4 bias = glm::translate(glm::mat4(1), Vector3(0.5f)) * glm::scale(glm::mat4(1), Vector3(0.5f));
    // Read right to left: the light's box becomes -1 to 1, halving gives -0.5 to 0.5, and adding
    // 0.5 gives 0 to 1, the range of texture coordinates and stored depth.
    glm::mat4 toMap = bias * shadow->viewProjection();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(toMap));
    glUniform1f(p.Uniform("uShadowTexel"), shadow->texel);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Both sides: scene data winds some triangles either way, and the view matrix mirrors z.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  for (const app::DrawBatch& b : plan.opaque) DrawBatch(list, b, p, stats, Pass::Colour);
  if (!plan.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through draws are tested against the opaque depths but write none, so one does not cut
    // out another; blending relies on the plan's farthest-first order.
    glDepthMask(GL_FALSE);
    for (const app::DrawBatch& b : plan.transparent) DrawBatch(list, b, p, stats, Pass::Colour);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (shadow) {
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
}

void GlRenderer::DrawSceneIds(const DrawList& list, const FramePlan& plan, RenderStats& stats) {
  ids_.Use();
  glm::mat4 viewProj = list.projection * list.view;
  glUniformMatrix4fv(ids_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  // Blending two id colours could give the id of some third object.
  glDisable(GL_BLEND);
  for (const app::DrawBatch& b : plan.opaque) DrawBatch(list, b, ids_, stats, Pass::Ids);
  // Unlike in DrawScene these write depth, so the nearest object solid enough for the pass owns
  // the pixel.
  for (const app::DrawBatch& b : plan.transparent)
    if (b.inIds) DrawBatch(list, b, ids_, stats, Pass::Ids);
}

// Particles keep no state between frames: each position is worked out anew from the effect's seed
// and time. They come after the scene, whose depths hide those behind it, and write no depth
// themselves.
void GlRenderer::DrawParticles(const DrawList& list, RenderStats& stats) {
  if (list.particles.empty()) return;
  constexpr int kPerEffect = 40;
  points_.Use();
  glm::mat4 viewProj = list.projection * list.view;
  glUniformMatrix4fv(points_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(points_.Uniform("uSize"), list.layout.view.height * 0.04f);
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
      // At 3 seconds into a 2 second effect the phase is 0.5; with noise 0.7 a looping particle is
      // at 1.2, wrapped to 0.2. Without loop, t stops at 1.
      float t = p.loop ? std::fmod(phase + Noise(p.seed, i * 7 + 3), 1.0f) : std::min(1.0f, float(p.time / duration));
      Vector3 dir{Noise(p.seed, i * 3) * 2 - 1, Noise(p.seed, i * 3 + 1) * 1.5f - 0.25f, Noise(p.seed, i * 3 + 2) * 2 - 1};
      float reach = 0.4f + 1.6f * Noise(p.seed, i * 5 + 4);
      Vector3 at = p.position + dir * reach * t - Vector3(0, 0.8f * t * t, 0);
      // The fourth value is the share of life left, from 1 down to 0; it fills the one-float
      // attribute Init placed at byte 12.
      data.insert(data.end(), {at.x, at.y, at.z, 1 - t});
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glUniform4f(points_.Uniform("uColor"), p.color.r, p.color.g, p.color.b, p.color.a);
    glDrawArrays(GL_POINTS, 0, kPerEffect);
    ++stats.drawCalls;
    stats.particles += kPerEffect;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_PROGRAM_POINT_SIZE);
}

// Draws one widget's triangles, four floats a vertex, so 24 floats make 6 vertices. The caller
// must have made the matching program current, bound uiVao_ and chosen texture unit 0, as DrawUi
// does.
void GlRenderer::DrawTriangles2D(const std::vector<float>& xyuv, const UiItem& item, unsigned texture, bool ids,
                                 RenderStats& stats) {
  if (xyuv.empty()) return;
  GlProgram& p = ids ? uiIds_ : ui_;
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(xyuv.size() * sizeof(float)), xyuv.data(), GL_STREAM_DRAW);
  glUniform4f(p.Uniform("uColor"), item.color.r, item.color.g, item.color.b, item.color.a);
  if (ids) {
    auto c = IdColor(item.object);
    glUniform4f(p.Uniform("uId"), c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(xyuv.size() / 4));
  ++stats.drawCalls;
}

// Draws the widgets from first up to but not including last, in list order and without a depth
// test, so a later one covers an earlier one. Positions are pixels of the whole frame buffer, so
// the viewport must span it.
void GlRenderer::DrawUi(const DrawList& list, size_t first, size_t last, RenderStats& stats, bool ids) {
  GlProgram& p = ids ? uiIds_ : ui_;
  p.Use();
  glDisable(GL_DEPTH_TEST);
  if (ids) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glUniform2f(p.Uniform("uScreen"), list.layout.framebuffer.x, list.layout.framebuffer.y);
  glUniform1i(p.Uniform("uTex"), 0);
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
      // Alignment counts three to a row: 5 is column 5 % 3 = 2, right, and row 5 / 3 = 1, middle.
      // In a rectangle at x 100, 200 wide, a text 50 wide then starts at 250.
      float x = item.rect.x + (a % 3 == 0 ? 0 : a % 3 == 1 ? (item.rect.width - w) * 0.5f : item.rect.width - w);
      float y = item.rect.y + (a / 3 == 0 ? item.rect.height - h : a / 3 == 1 ? (item.rect.height - h) * 0.5f : 0);
      x = std::round(x);
      y = std::round(y);
      // The bottom edge takes v = 1 and the top v = 0, because the picture's first row is its top
      // one.
      v = {x, y, 0, 1, x + w, y, 1, 1, x + w, y + h, 1, 0, x, y, 0, 1, x + w, y + h, 1, 0, x, y + h, 0, 0};
      DrawTriangles2D(v, item, t->texture, ids, stats);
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
          DrawTriangles2D(v, item, picture, ids, stats);
          ++stats.widgets;
          continue;
        }
      }
      // A copy, because the list is const: with the sprite name cleared, ImageTriangles does not
      // choose a built-in shape by it. Colour and id still come from item.
      UiItem shape = item;
      if (picture || item.kind != UiKind::Image) shape.sprite.clear();
      if (item.kind != UiKind::Image) shape.imageType = engine::ImageType::Simple;
      std::vector<Vector2> tris = ImageTriangles(shape);
      // The picture spans the rectangle (a raw image through its UV window); a fill clips it.
      engine::Rect uv = item.kind == UiKind::RawImage ? item.uvRect : engine::Rect{0, 0, 1, 1};
      const engine::Rect& r = item.rect;
      for (Vector2 pt : tris) {
        // The point's place in the rectangle as a fraction: x 150 in one at 100, 200 wide, gives
        // 0.25, and a UV window from 0.5 with width 0.5 turns that into 0.625. A rectangle without
        // size gives 0 instead of dividing by zero.
        float u = r.width > 0 ? (pt.x - r.x) / r.width : 0, t = r.height > 0 ? (pt.y - r.y) / r.height : 0;
        v.insert(v.end(), {pt.x, pt.y, uv.x + u * uv.width, 1 - (uv.y + t * uv.height)});
      }
      DrawTriangles2D(v, item, picture ? picture : white_, ids, stats);
    }
    ++stats.widgets;
  }
  glDisable(GL_BLEND);
}

// Expects the target to be bound. Clearing obeys the scissor and the depth mask, so both are
// opened first to reach the whole target; then the scissor closes to the camera's view and stays
// so for the passes that follow.
void GlRenderer::ClearFrame(const DrawList& list, bool ids) {
  const ViewLayout& l = list.layout;
  glViewport(0, 0, int(l.framebuffer.x), int(l.framebuffer.y));
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);  // where no camera draws; the id pass's background
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(int(l.view.x), int(l.view.y), int(l.view.width), int(l.view.height));
  if (!ids) {
    Viewport(l.view);
    sky_.Draw(list);
  }
  glViewport(0, 0, int(l.framebuffer.x), int(l.framebuffer.y));
}

RenderStats GlRenderer::Draw(const DrawList& list) {
  RenderStats stats;
  const ViewLayout& l = list.layout;
  const int width = int(l.framebuffer.x), height = int(l.framebuffer.y);
  const bool high = quality_ == RenderQuality::High;
  FramePlan plan;
  ShadowBox box;
  bool shadows = false;
  if (list.hasCamera) {
    plan = FramePlan::Of(list);
    Prepare(list, plan);
    // The shadow map is filled before the frame's own target is bound. If it cannot be made,
    // shadows stays false and DrawScene falls back to the lit_ program.
    if (high && shadowMap_.Ensure(kShadowResolution)) {
      box = ShadowBox::Fit(list.cameraPosition, CameraForward(list), list.lightDirection, kShadowWidth, kShadowAhead,
                           kShadowDepth, kShadowResolution);
      DrawShadowMap(list, plan, box, stats);
      shadows = true;
    }
  }
  // Takes up to kSamples samples: a driver limit of 2 gives 2. If the target cannot be made, the
  // frame goes straight to the default frame buffer.
  const bool multisampled = high && maxSamples_ > 0 && multisampled_.Ensure(width, height, std::min(kSamples, maxSamples_));
  if (multisampled) multisampled_.Bind();
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ClearFrame(list, false);
  ++stats.drawCalls;  // the sky
  DrawUi(list, 0, list.backdrop, stats, false);
  if (list.hasCamera) {
    Viewport(l.view);
    DrawScene(list, plan, shadows ? &box : nullptr, stats);
    DrawParticles(list, stats);
    for (const MeshItem& m : list.meshes) stats.meshes += m.primitive != engine::PrimitiveType::None ? 1 : 0;
    for (const ModelItem& m : list.models) stats.models += m.model ? 1 : 0;
  }
  if (multisampled) {
    // A blit obeys the scissor, so it is off while the samples are resolved: the black around the
    // view must be copied too. Only colour is copied, as the widgets that follow use no depth
    // test.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, width, height);
  DrawUi(list, list.backdrop, list.ui.size(), stats, false);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  text_.EndFrame();
  return stats;
}

// Returns RGBA pixels, top row first, holding the id colours of what is drawn there; empty when
// the target cannot be made. It repeats the order of Draw, without sky and particles, so that the
// ids line up with the visible frame.
std::vector<unsigned char> GlRenderer::DrawIds(const DrawList& list) {
  const ViewLayout& l = list.layout;
  const int width = int(l.framebuffer.x), height = int(l.framebuffer.y);
  // Zero samples: averaging at edges would mix two ids.
  if (!idTarget_.Ensure(width, height, 0)) return {};
  RenderStats stats;
  idTarget_.Bind();
  ClearFrame(list, true);
  DrawUi(list, 0, list.backdrop, stats, true);
  if (list.hasCamera) {
    FramePlan plan = FramePlan::Of(list);
    Prepare(list, plan);
    Viewport(l.view);
    DrawSceneIds(list, plan, stats);
  }
  glViewport(0, 0, width, height);
  DrawUi(list, list.backdrop, list.ui.size(), stats, true);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  std::vector<unsigned char> rows(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::vector<unsigned char> out(rows.size());
  size_t stride = size_t(width) * 4;
  // The rows were read bottom first: with a height of 3, image row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, out.data() + size_t(y) * stride);
  return out;
}

// Reads the default frame buffer, where Draw leaves the finished picture. Call it before the
// window swaps its buffers, since a swap leaves the back buffer's contents undefined.
std::vector<unsigned char> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<unsigned char> rows(size_t(width) * size_t(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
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
