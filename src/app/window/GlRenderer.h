#pragma once
// Draws a DrawList with OpenGL 3.3 core: the sky, the shapes and models lit by the one directional light
// (with its shadow map at high quality), fogged by distance, the effects as particles, then the widgets
// in order over them, all inside the view. High quality draws the scene multisampled off screen and
// resolves it into the window's frame buffer before the widgets. Needs a current OpenGL context for its
// whole life.
#include <memory>
#include <string>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/FramePlan.h"
#include "app/window/GlProgram.h"
#include "app/window/InstanceBuffer.h"
#include "app/window/ModelBufferCache.h"
#include "app/window/PictureCache.h"
#include "app/window/RenderQuality.h"
#include "app/window/RenderTarget.h"
#include "app/window/ShadowBox.h"
#include "app/window/ShadowMap.h"
#include "app/window/ShapeBuffers.h"
#include "app/window/Sky.h"
#include "app/window/TextCache.h"

namespace app {

struct RenderStats {
  int drawCalls = 0;  // every pass's, the shadow map's included
  int shadowDrawCalls = 0;
  int meshes = 0;
  int models = 0;
  int particles = 0;
  int widgets = 0;
  int triangles = 0;  // in the colour pass
};

class GlRenderer {
 public:
  /// Compiles the shaders and opens the font; pictures come from the asset folder. False (with the
  /// reason in error) when it cannot.
  bool Init(const std::string& fontFile, const std::string& assetRoot, std::string* error);
  ~GlRenderer();

  /// Draws one frame into the current frame buffer.
  RenderStats Draw(const DrawList& list);
  /// Shadows and multisampling from the next frame on (high) or neither (low).
  void SetQuality(RenderQuality quality) { quality_ = quality; }
  RenderQuality quality() const { return quality_; }
  /// Draws every object of the list flat in the colour of its id (its index in DrawList::objects as
  /// 0xRRGGBB, 0 where nothing is) off screen, and returns those pixels as RGBA rows, top row first;
  /// the frame buffer keeps the frame. Widgets are drawn where their pictures or letters cover.
  std::vector<unsigned char> DrawIds(const DrawList& list);
  /// The frame buffer's pixels as RGBA rows, top row first.
  std::vector<unsigned char> ReadPixels(int width, int height) const;

  /// Texels across the shadow map at high quality: 2048 cost Mesa's software renderer twice the time
  /// of drawing the map at 1024, past a 30 fps frame at 1280x720 with multisampling.
  static constexpr int kShadowResolution = 1024;
  /// Metres across the ground the shadow map covers, and how far ahead of the camera its middle is.
  static constexpr float kShadowWidth = 70, kShadowAhead = 25, kShadowDepth = 120;

 private:
  enum class Pass { Shadow, Colour, Ids };
  /// Uploads the plan's instances and the list's inline meshes.
  void Prepare(const DrawList& list, const FramePlan& plan);
  void DrawBatch(const DrawList& list, const app::DrawBatch& b, GlProgram& program, RenderStats& stats, Pass pass);
  void DrawShadowMap(const DrawList& list, const FramePlan& plan, const ShadowBox& box, RenderStats& stats);
  void DrawScene(const DrawList& list, const FramePlan& plan, const ShadowBox* shadow, RenderStats& stats);
  void DrawSceneIds(const DrawList& list, const FramePlan& plan, RenderStats& stats);
  void DrawParticles(const DrawList& list, RenderStats& stats);
  /// Draws the widgets from first up to (not including) last.
  void DrawUi(const DrawList& list, size_t first, size_t last, RenderStats& stats, bool ids);
  void DrawTriangles2D(const std::vector<float>& xyuv, const UiItem& item, unsigned texture, bool ids,
                       RenderStats& stats);
  /// The frame buffer's viewports cleared: black outside the view.
  void ClearFrame(const DrawList& list, bool ids);

  RenderQuality quality_ = RenderQuality::High;
  GlProgram lit_, shadowed_, depth_, ids_, ui_, uiIds_, points_;
  Sky sky_;
  ShapeBuffers shapes_;
  ModelBufferCache models_;
  InstanceBuffer instances_;
  ShadowMap shadowMap_;
  RenderTarget multisampled_, idTarget_;
  int maxSamples_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, pointVao_ = 0, pointVbo_ = 0, white_ = 0;
  TextCache text_;
  std::unique_ptr<PictureCache> pictures_;
};

}  // namespace app
