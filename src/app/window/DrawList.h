#pragma once
// What one frame shows, read from the presentation state of a World: the current camera, one
// directional light, every visible mesh with its material's colours and texture offset, the playing
// effects, and the widgets of every canvas in drawing order. Built without any graphics library, so
// tests read it headless; the OpenGL renderer draws it as it stands.
#include <cstdint>
#include <string>
#include <vector>

#include "app/window/ViewLayout.h"
#include "core/Math.h"
#include "presentation/Mesh.h"
#include "presentation/Model.h"
#include "ui/Image.h"
#include "ui/Rect.h"
#include "ui/Text.h"

namespace engine {
class World;
}

namespace app {

struct MeshItem {
  std::string path;  // the object's path, for tests and the overlay
  int object = 0;    // index into DrawList::objects: the id the object-id pass draws it in
  engine::PrimitiveType primitive = engine::PrimitiveType::None;
  /// The inline mesh for PrimitiveType::Custom; valid until the World's next frame.
  const engine::Mesh* mesh = nullptr;
  glm::mat4 model{1};
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Clear();
  engine::Vector2 textureOffset{0};
  engine::Vector2 textureScale{1};
  std::string texture;  // empty: untextured
  bool lit = true;
  bool transparent = false;  // drawn blended, after the opaque ones, farthest first
  float depth = 0;           // metres in front of the camera
};

/// A glTF model posed for this frame.
struct ModelItem {
  std::string path;
  int object = 0;
  /// Read-only model data, kept for the process by the model cache.
  const engine::Model* model = nullptr;
  glm::mat4 world{1};  // the model's space to the world
  /// Every node's placement in the model's space, posed by its animator's clips.
  std::vector<glm::mat4> nodes;
  /// Per skin of the model: its joint matrices in the model's space.
  std::vector<std::vector<glm::mat4>> joints;
  /// Multiplies every material's base colour; its alpha fades the whole model.
  engine::Color tint = engine::Color::White();
  bool transparent = false;
  float depth = 0;
};

struct ParticleItem {
  std::string path;
  engine::Vector3 position{0};
  double time = 0;      // game seconds into the play
  float duration = 1;   // game seconds one play lasts
  bool loop = false;
  engine::Color color{1, 0.8f, 0.5f, 1};
  uint32_t seed = 0;    // the same effect scatters its particles the same way every frame
};

enum class UiKind { Image, RawImage, Text };

struct UiItem {
  UiKind kind = UiKind::Image;
  std::string path;
  int object = 0;
  engine::Rect rect;  // frame buffer pixels, lower-left origin
  engine::Color color = engine::Color::White();
  /// Drawn by a button or toggle: a control a player taps.
  bool control = false;
  // Images
  std::string sprite;
  engine::ImageType imageType = engine::ImageType::Simple;
  engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  /// Frame buffer pixels per canvas unit: a sliced picture's border pixels are canvas units.
  float canvasScale = 1;
  // Raw images
  std::string texture;
  engine::Rect uvRect{0, 0, 1, 1};
  // Texts
  std::string text;
  std::string font;
  float fontPixels = 14;
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
};

struct DrawList {
  ViewLayout layout;
  bool hasCamera = false;
  glm::mat4 view{1};
  glm::mat4 projection{1};
  engine::Vector3 cameraPosition{0};
  /// Direction the light shines along (unit, world space).
  engine::Vector3 lightDirection{0, -1, 0};
  engine::Color lightColor{1, 0.97f, 0.9f, 1};
  engine::Color ambient{0.35f, 0.38f, 0.45f, 1};
  engine::Color clearColor{0.46f, 0.6f, 0.75f, 1};
  /// The sky overhead (clearColor is its colour at the horizon), its stars (0 to 1) and the fog that
  /// fades what is far into the horizon's colour (per metre).
  engine::Color zenithColor{0.46f, 0.6f, 0.75f, 1};
  float stars = 0;
  float fogDensity = 0;
  /// Opaque meshes in hierarchy order, then transparent ones farthest first.
  std::vector<MeshItem> meshes;
  /// Models, opaque in hierarchy order, then see-through ones farthest first.
  std::vector<ModelItem> models;
  std::vector<ParticleItem> particles;
  /// Canvases by sorting order (hierarchy order among equals); each canvas's widgets parents first.
  std::vector<UiItem> ui;
  /// How many of the first widgets belong to camera canvases, drawn behind the scene.
  size_t backdrop = 0;
  /// The path of every object drawn, by the index its items hold (0 is nothing: the background).
  std::vector<std::string> objects{""};

  /// The first mesh item of an object path; null when none.
  const MeshItem* FindMesh(std::string_view path) const;
  /// The first widget item of an object path; null when none.
  const UiItem* FindUi(std::string_view path) const;
  /// The first model item of an object path; null when none.
  const ModelItem* FindModel(std::string_view path) const;
  /// Index of a widget item in drawing order; -1 when none.
  int UiIndex(std::string_view path) const;
};

/// Reads what the World shows now, laid out for a window (see the file comment).
DrawList BuildDrawList(engine::World& world, const ViewLayout& layout);

/// The world-to-eye matrix of a camera placed at position with rotation (camera looks along +z, y up),
/// in OpenGL's eye space (looking along -z).
glm::mat4 ViewMatrix(engine::Vector3 position, engine::Quaternion rotation);

/// An object's local-to-world matrix, its parents' included.
glm::mat4 WorldMatrix(const engine::Transform& transform);

}  // namespace app
