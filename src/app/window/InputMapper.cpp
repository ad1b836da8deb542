/*
 * Gathers window events into state that lasts between frames and hands it out as one FrameInput
 * per TakeFrame call. Handle routes each event to Key, Mouse or Touch, which either set held state
 * (direction flags, mouse fire, fingers) or add one-off presses, clicks and look motion to
 * pending_. TakeFrame turns the held state into movement and fire, and empties pending_. Playing,
 * capture and the widget test decide whether a press becomes a click or controls the character.
 */
#include "app/window/InputMapper.h"

#include <algorithm>

namespace app {

using engine::Vector2;
using Type = InputEvent::Type;

namespace {
// The controls' places follow the window's height, so they keep a thumb's size on any screen.
float StickRadius(Vector2 window) { return window.y * 0.13f; }
// In a 1280 by 720 window the stick's centre is (158.4, 540) with radius 93.6, and the fire
// control's is (1136, 518.4) with radius 72.
Vector2 StickCenter(Vector2 window) { return {window.y * 0.22f, window.y * 0.75f}; }
float FireRadius(Vector2 window) { return window.y * 0.1f; }
Vector2 FireCenter(Vector2 window) { return {window.x - window.y * 0.2f, window.y * 0.72f}; }
}  // namespace

// Stopping drops stick, aim and fire fingers, so they can't act when play resumes without a new
// touch; tap fingers stay and can still click.
void InputMapper::SetPlaying(bool playing) {
  playing_ = playing;
  if (!playing) {
    ReleaseCapture();
    std::erase_if(fingers_, [](const Finger& f) { return f.role != FingerRole::Tap; });
  }
}

// At least one point each way keeps the control radii above zero.
void InputMapper::SetWindowSize(Vector2 points) { window_ = glm::max(points, Vector2(1)); }

void InputMapper::Handle(const InputEvent& e) {
  switch (e.type) {
    case Type::KeyDown: Key(e, true); break;
    case Type::KeyUp: Key(e, false); break;
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp: Mouse(e); break;
    case Type::FingerDown:
    case Type::FingerMove:
    case Type::FingerUp: Touch(e); break;
    case Type::FocusLost:
      unfocused_ = true;
      ReleaseCapture();
      break;
    case Type::FocusGained: unfocused_ = false; break;
    case Type::Minimized:
      minimized_ = true;
      ReleaseCapture();
      break;
    case Type::Restored: minimized_ = false; break;
    case Type::CloseRequested: pending_.close = true; break;
  }
}

void InputMapper::Key(const InputEvent& e, bool down) {
  switch (e.key) {
    case Key::W: case Key::Up: up_ = down; return;
    case Key::S: case Key::Down: down_ = down; return;
    case Key::A: case Key::Left: left_ = down; return;
    case Key::D: case Key::Right: right_ = down; return;
    default: break;
  }
  // Direction keys are dealt with above because they need their release too; what follows acts
  // once per press, so releases and auto-repeats stop here.
  if (!down || e.repeat) return;
  switch (e.key) {
    case Key::R: pending_.character.reload = true; break;
    case Key::G: pending_.character.grenade = true; break;
    case Key::H: pending_.useHealthKit = true; break;
    case Key::T: pending_.useAmmoRefill = true; break;
    case Key::Escape:
      pending_.back = true;
      ReleaseCapture();
      break;
    case Key::F11: pending_.toggleFullscreen = true; break;
    case Key::Enter:
      if (e.alt) pending_.toggleFullscreen = true;
      break;
    case Key::F3: pending_.toggleOverlay = true; break;
    default:
      // Relies on Num1 to Num9 being consecutive in the enum: Num3 gives 1 + 2 = 3.
      if (e.key >= Key::Num1 && e.key <= Key::Num9) pending_.character.weaponNumber = 1 + int(e.key) - int(Key::Num1);
      break;
  }
}

void InputMapper::Mouse(const InputEvent& e) {
  if (e.fromTouch) return;  // the touch itself was handled
  if (e.type == Type::MouseMove) {
    // Real mouse motion hides the touch controls until the next touch.
    touchUsed_ = false;
    if (captured_) pending_.character.look += e.motion * kMouseDegreesPerPoint;
    return;
  }
  if (e.button != 1) return;
  if (e.type == Type::MouseDown) {
    if (captured_) {
      mouseFire_ = true;
    } else if (!WidgetAt(e.position) && playing_) {
      captured_ = true;  // this click only takes the mouse
    } else {
      pressDownUncaptured_ = true;
    }
    return;
  }
  mouseFire_ = false;
  // The click comes on release, and only if the press began uncaptured, so letting go after a
  // captured shot clicks nothing even if Escape freed the mouse meanwhile.
  if (pressDownUncaptured_ && !captured_) pending_.clicks.push_back(e.position);
  pressDownUncaptured_ = false;
}

InputMapper::Finger* InputMapper::FindFinger(int64_t id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void InputMapper::Touch(const InputEvent& e) {
  touchUsed_ = true;
  if (e.type == Type::FingerDown) {
    // An id that lands again replaces its old entry, keeping ids unique for FindFinger.
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.finger; });
    FingerRole role = FingerRole::Tap;
    if (!WidgetAt(e.position) && playing_) {
      // The role is fixed at landing and kept wherever the finger drags; the fire circle is tested
      // before the halves.
      if (glm::distance(e.position, FireCenter(window_)) <= FireRadius(window_)) role = FingerRole::Fire;
      else if (e.position.x < window_.x * 0.5f) role = FingerRole::Stick;
      else role = FingerRole::Aim;
    }
    fingers_.push_back({e.finger, role, e.position, e.position});
    return;
  }
  Finger* f = FindFinger(e.finger);
  if (!f) return;
  if (e.type == Type::FingerMove) {
    if ((f->role == FingerRole::Aim || f->role == FingerRole::Fire)) pending_.character.look += e.motion * kTouchDegreesPerPoint;
    f->at = e.position;
    // Stays set, so a finger that wanders past the slop and comes back is no tap.
    if (glm::distance(f->at, f->start) > kTapSlop) f->moved = true;
    return;
  }
  if (f->role == FingerRole::Tap && !f->moved && glm::distance(e.position, f->start) <= kTapSlop)
    pending_.clicks.push_back(f->start);
  std::erase_if(fingers_, [&](const Finger& x) { return x.id == e.finger; });
}

TouchControls InputMapper::touchControls() const {
  TouchControls c;
  c.visible = touchUsed_ && playing_;
  c.stickCenter = StickCenter(window_);
  c.stickRadius = StickRadius(window_);
  c.knob = c.stickCenter;
  c.fireCenter = FireCenter(window_);
  c.fireRadius = FireRadius(window_);
  for (auto& f : fingers_) {
    if (f.role == FingerRole::Stick) {
      Vector2 d = f.at - f.start;
      float len = glm::length(d);
      // Keeps the knob on the rim: a drag of twice the radius is halved.
      if (len > c.stickRadius) d *= c.stickRadius / len;
      c.knob = c.stickCenter + d;
    }
    if (f.role == FingerRole::Fire) c.firing = true;
  }
  return c;
}

FrameInput InputMapper::TakeFrame() {
  FrameInput out = std::move(pending_);
  // Moving leaves plain flags and numbers as they were, so without this reset each press would
  // repeat next frame.
  pending_ = {};
  Vector2 move{float(right_) - float(left_), float(up_) - float(down_)};
  TouchControls touch = touchControls();
  // The stick counts from where the finger first landed, so any spot on the left half works.
  for (auto& f : fingers_)
    if (f.role == FingerRole::Stick) {
      Vector2 d = (f.at - f.start) / std::max(1.0f, touch.stickRadius);
      move += Vector2(d.x, -d.y);  // window y grows downwards; up is forward
    }
  float len = glm::length(move);
  // Only shortens: W with D gives (1, 1), scaled to about (0.71, 0.71), while a half-pushed stick
  // keeps its half speed.
  if (len > 1) move /= len;
  out.character.move = playing_ ? move : Vector2(0);
  out.character.fire = playing_ && (mouseFire_ || touch.firing);
  // Clicks, back, close and the toggles still pass, as menus need them outside play.
  if (!playing_) {
    out.character.look = Vector2(0);
    out.character.reload = false;
    out.character.grenade = false;
    out.character.weaponNumber = 0;
    out.useHealthKit = out.useAmmoRefill = false;
  }
  return out;
}

}  // namespace app
