#pragma once
// SDL's events in the game's terms (InputEvent). Mouse events SDL makes from touches are marked, so
// the mapper ignores them and a tap clicks once; touch positions come as fractions of the window and
// are turned into window points here.
#include <optional>
#include <string_view>

#include "app/window/InputEvent.h"

union SDL_Event;

namespace app {

/// The game's event for an SDL event in a window of that size in points; none for events it does not use.
std::optional<InputEvent> ToInputEvent(const SDL_Event& event, engine::Vector2 windowPoints);
/// The key for an SDL scancode; Key::Unknown for keys the game does not use.
Key KeyOfScancode(int scancode);
/// The SDL scancode of a key (for synthetic events); 0 for Key::Unknown.
int ScancodeOfKey(Key key);
/// The key of a name as typed on the command line ("Escape", "W", "1", "F11"); Key::Unknown when none.
Key KeyOfName(std::string_view name);

}  // namespace app
