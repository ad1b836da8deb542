#pragma once
// Draws a DrawList with OpenGL 3.3 core: the meshes lit by the one directional light, the effects as
// particles, then the widgets in order over them, all inside the view. Needs a current
// OpenGL context for its whole life.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/PictureCache.h"
#include "app/window/RenderQuality.h"
#include "app/window/TextCache.h"

namespace app {

struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;
  int models = 0;
  int particles = 0;
  int widgets = 0;
  int triangles = 0;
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

 private:
  struct Buffer {
    unsigned vao = 0, vbo = 0;
    int vertices = 0;
  };
  const Buffer& MeshBuffer(const MeshItem& item);
  void DrawMeshes(const DrawList& list, RenderStats& stats);
  void DrawParticles(const DrawList& list, RenderStats& stats);
  /// Draws the widgets from first up to (not including) last.
  void DrawUi(const DrawList& list, size_t first, size_t last, RenderStats& stats);
  void DrawTriangles2D(const std::vector<float>& xyuv, engine::Color color, unsigned texture);

  RenderQuality quality_ = RenderQuality::High;
  unsigned meshProgram_ = 0, uiProgram_ = 0, pointProgram_ = 0;
  std::map<int, Buffer> primitives_;  // by PrimitiveType
  Buffer custom_;                     // refilled for each inline mesh
  unsigned uiVao_ = 0, uiVbo_ = 0, pointVao_ = 0, pointVbo_ = 0, white_ = 0;
  TextCache text_;
  std::unique_ptr<PictureCache> pictures_;
};

}  // namespace app
