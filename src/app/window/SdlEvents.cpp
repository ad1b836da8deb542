/*
 * Translates SDL events into the game's own InputEvent, one at a time and without keeping state.
 * Keys go through a single table that also serves the lookups by key and by name, so a new key
 * needs one row there. Events the game has no use for come back as nullopt.
 */
#include "app/window/SdlEvents.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <utility>

namespace app {

namespace {
// One row ties a key to a physical key position and a typed name. A key may have several rows, as
// Enter has for the main and the keypad key.
struct KeyEntry {
  Key key;
  SDL_Scancode scancode;
  const char* name;
};
// Scancodes, not key symbols: WASD stay where the fingers expect them on any keyboard layout.
constexpr KeyEntry kKeys[] = {
    {Key::W, SDL_SCANCODE_W, "W"},          {Key::A, SDL_SCANCODE_A, "A"},
    {Key::S, SDL_SCANCODE_S, "S"},          {Key::D, SDL_SCANCODE_D, "D"},
    {Key::Up, SDL_SCANCODE_UP, "Up"},       {Key::Down, SDL_SCANCODE_DOWN, "Down"},
    {Key::Left, SDL_SCANCODE_LEFT, "Left"}, {Key::Right, SDL_SCANCODE_RIGHT, "Right"},
    {Key::R, SDL_SCANCODE_R, "R"},          {Key::G, SDL_SCANCODE_G, "G"},
    {Key::H, SDL_SCANCODE_H, "H"},          {Key::T, SDL_SCANCODE_T, "T"},
    {Key::Space, SDL_SCANCODE_SPACE, "Space"},
    {Key::Num1, SDL_SCANCODE_1, "1"},       {Key::Num2, SDL_SCANCODE_2, "2"},
    {Key::Num3, SDL_SCANCODE_3, "3"},       {Key::Num4, SDL_SCANCODE_4, "4"},
    {Key::Num5, SDL_SCANCODE_5, "5"},       {Key::Num6, SDL_SCANCODE_6, "6"},
    {Key::Num7, SDL_SCANCODE_7, "7"},       {Key::Num8, SDL_SCANCODE_8, "8"},
    {Key::Num9, SDL_SCANCODE_9, "9"},
    {Key::Escape, SDL_SCANCODE_ESCAPE, "Escape"}, {Key::Enter, SDL_SCANCODE_RETURN, "Enter"},
    {Key::Enter, SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
    {Key::F3, SDL_SCANCODE_F3, "F3"},       {Key::F11, SDL_SCANCODE_F11, "F11"},
};
}  // namespace

Key KeyOfScancode(int scancode) {
  for (const KeyEntry& k : kKeys)
    if (k.scancode == scancode) return k.key;
  return Key::Unknown;
}

// The first matching row wins, so Key::Enter gives SDL_SCANCODE_RETURN and not the keypad's code;
// the order of those two rows matters.
int ScancodeOfKey(Key key) {
  for (const KeyEntry& k : kKeys)
    if (k.key == key) return k.scancode;
  return 0;
}

// The match is exact, including case: "W" is found, "w" is not. "Enter" and "KeypadEnter" both
// give Key::Enter.
Key KeyOfName(std::string_view name) {
  for (const KeyEntry& k : kKeys)
    if (name == k.name) return k.key;
  return Key::Unknown;
}

std::optional<InputEvent> ToInputEvent(const SDL_Event& e, engine::Vector2 window) {
  using Type = InputEvent::Type;
  // Each case fills only the fields that apply to its type; the others keep InputEvent's defaults.
  InputEvent out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
      out.key = KeyOfScancode(e.key.keysym.scancode);
      if (out.key == Key::Unknown) return std::nullopt;
      out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Auto-repeated presses are passed on with a mark rather than dropped, which leaves the
      // choice to the receiver.
      out.repeat = e.key.repeat != 0;
      return out;
    case SDL_MOUSEMOTION:
      out.type = Type::MouseMove;
      out.position = {float(e.motion.x), float(e.motion.y)};
      out.motion = {float(e.motion.xrel), float(e.motion.yrel)};
      // SDL gives mouse events it makes from touches this special device id, which tells them from
      // a real mouse.
      out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
      out.position = {float(e.button.x), float(e.button.y)};
      out.button = e.button.button;
      out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      out.type = e.type == SDL_FINGERDOWN ? Type::FingerDown : e.type == SDL_FINGERUP ? Type::FingerUp : Type::FingerMove;
      // SDL reports fingers as fractions of the window: x 0.25 in a window 800 points wide becomes
      // 200. The motion scales the same way, so a dx of -0.1 becomes -80.
      out.position = {e.tfinger.x * window.x, e.tfinger.y * window.y};
      out.motion = {e.tfinger.dx * window.x, e.tfinger.dy * window.y};
      out.finger = e.tfinger.fingerId;
      return out;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = Type::FocusLost; return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = Type::FocusGained; return out;
        case SDL_WINDOWEVENT_MINIMIZED: out.type = Type::Minimized; return out;
        case SDL_WINDOWEVENT_RESTORED: out.type = Type::Restored; return out;
        case SDL_WINDOWEVENT_CLOSE: out.type = Type::CloseRequested; return out;
        default: return std::nullopt;
      }
    // SDL normally sends SDL_QUIT after the last window is asked to close, so one click on the
    // close button can produce CloseRequested twice.
    case SDL_QUIT: out.type = Type::CloseRequested; return out;
    default: return std::nullopt;
  }
}

}  // namespace app
