#pragma once
// Taps widgets as a player would, for tests, the autoplay bot and the window: a widget takes a tap only
// while its object is active in the hierarchy, the widget enabled and interactable, and only when it is
// what a click at its centre reaches on the World's UiScreen (nothing covers it; see UiPicker), so a
// headless tap presses what a pointer in the window would. A tap that lands elsewhere logs what covers it.
#include <string_view>
#include <vector>

namespace engine {

class World;
class Button;
class Toggle;

class UiInput {
 public:
  /// Clicks the Button at an object path ("Canvas/Pause/Resume"): selects it and runs its onClick.
  /// Returns whether it clicked (false for no such object, no Button, or one not taking taps).
  static bool Click(World& world, std::string_view path);
  /// Clicks one button (see Click above).
  static bool Click(Button& button);
  /// Taps the Toggle at an object path, flipping it (onValueChanged runs). Returns whether it took the tap.
  static bool ClickToggle(World& world, std::string_view path);
  /// Sets the Toggle at an object path to a value as a player would: a tap when it differs, nothing
  /// when it already has it. Returns whether the toggle takes taps (and so now has the value).
  static bool SetToggle(World& world, std::string_view path, bool on);
  /// The Buttons a player could tap now, in hierarchy order.
  static std::vector<Button*> ClickableButtons(World& world);
};

}  // namespace engine
