#pragma once
// Turns the window's input events into the game's input: the player character's InputFrame (move,
// aim, fire, reload, weapon number, grenade), clicks on widgets, and the window's own actions (back,
// full screen, overlay, close).
//
// Mouse and keyboard: WASD or the arrows move; a click on a widget clicks it; a click elsewhere while a
// player character takes input captures the mouse, which then aims, and its left button fires; R
// reloads, G throws a grenade, H uses a health kit, T an ammo refill, 1 to 9 choose a gun. Escape is the back action and frees the mouse.
// F11 and Alt+Enter toggle full screen, F3 the overlay.
// Touch: a tap on a widget clicks it once (the mouse events the system makes from touches are
// ignored); while playing, a finger on the left half is a stick that moves, one on the right half
// aims by dragging, and one on the fire control fires while it stays down (and aims as it drags).
#include <functional>
#include <optional>
#include <vector>

#include "app/window/InputEvent.h"
#include "app/window/ViewLayout.h"
#include "shooter/InputFrame.h"

namespace app {

/// What one frame of input asks for.
struct FrameInput {
  shooter::InputFrame character;
  /// Clicks in window points, in the order they came.
  std::vector<engine::Vector2> clicks;
  /// H and T: the health-kit and ammo-refill controls, pressed as a tap would press them.
  bool useHealthKit = false;
  bool useAmmoRefill = false;
  bool back = false;
  bool toggleFullscreen = false;
  bool toggleOverlay = false;
  bool close = false;
};

/// The on-screen touch controls, in window points.
struct TouchControls {
  bool visible = false;
  engine::Vector2 stickCenter{0};
  float stickRadius = 0;
  /// Where the stick's knob is; the centre while no finger holds it.
  engine::Vector2 knob{0};
  engine::Vector2 fireCenter{0};
  float fireRadius = 0;
  bool firing = false;
};

class InputMapper {
 public:
  /// Degrees of aim per window point of captured mouse motion.
  static constexpr float kMouseDegreesPerPoint = 0.15f;
  /// Degrees of aim per window point of a finger's drag.
  static constexpr float kTouchDegreesPerPoint = 0.3f;
  /// Window points a finger may travel and still tap.
  static constexpr float kTapSlop = 12;

  /// Whether a player character takes input now; when it stops, the mouse is freed.
  void SetPlaying(bool playing);
  /// The window's size in points, for the touch controls.
  void SetWindowSize(engine::Vector2 points);
  /// Tells whether a widget that takes taps lies under a window point.
  void SetWidgetHit(std::function<bool(engine::Vector2)> hit) { widgetHit_ = std::move(hit); }

  /// Takes one event.
  void Handle(const InputEvent& event);
  /// The input gathered since the last call: held parts stay for the next frame, pressed ones are used up.
  FrameInput TakeFrame();

  bool playing() const { return playing_; }
  /// True while the mouse is captured for aiming.
  bool mouseCaptured() const { return captured_; }
  /// True while the window has no focus or is minimised: the world does not step.
  bool suspended() const { return unfocused_ || minimized_; }
  /// The touch controls as they stand (visible once touch was used while playing).
  TouchControls touchControls() const;

 private:
  enum class FingerRole { Tap, Stick, Aim, Fire };
  struct Finger {
    int64_t id;
    FingerRole role;
    engine::Vector2 start;
    engine::Vector2 at;
    bool moved = false;
  };
  void Key(const InputEvent& e, bool down);
  void Mouse(const InputEvent& e);
  void Touch(const InputEvent& e);
  bool WidgetAt(engine::Vector2 p) const { return widgetHit_ && widgetHit_(p); }
  Finger* FindFinger(int64_t id);
  void ReleaseCapture() { captured_ = false; mouseFire_ = false; }

  bool playing_ = false;
  bool captured_ = false;
  bool unfocused_ = false;
  bool minimized_ = false;
  bool touchUsed_ = false;
  engine::Vector2 window_{1280, 720};
  std::function<bool(engine::Vector2)> widgetHit_;

  // Held
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  bool mouseFire_ = false;
  bool pressDownUncaptured_ = false;
  std::vector<Finger> fingers_;
  // Pressed, used up by TakeFrame
  FrameInput pending_;
};

}  // namespace app
