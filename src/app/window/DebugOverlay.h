#pragma once
// The debugging overlay, drawn with Dear ImGui over the game and toggled by a key: frame number and
// time, the active scene, the time scale, what was drawn, and the ad mediation's state, like an ad
// inspector. The game's own widgets never use it.
#include <string>

#include "app/window/GlRenderer.h"
#include "app/window/RenderQuality.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class World;
}

namespace app {

struct OverlayStats {
  int64_t frame = 0;
  double frameMilliseconds = 0;  // real time of the last frame
  double drawMilliseconds = 0;   // of it, building and drawing the scene
  RenderStats drawn;
  bool suspended = false;
  bool mouseCaptured = false;
  std::string audioDriver;
  /// The drawing quality, which the overlay lets the player switch; null: not offered.
  RenderQuality* quality = nullptr;
};

class DebugOverlay {
 public:
  /// Starts Dear ImGui on the window and its OpenGL context.
  bool Init(SDL_Window* window, void* glContext);
  ~DebugOverlay();

  /// Gives an event to the overlay; true when the overlay wants it for itself (typing or clicking in it).
  bool ProcessEvent(const SDL_Event& event);
  bool visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }
  /// Draws the overlay (when visible) into the current frame buffer.
  void Draw(engine::World& world, const OverlayStats& stats);

 private:
  bool started_ = false;
  bool visible_ = false;
};

}  // namespace app
