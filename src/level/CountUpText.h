#pragma once
// The end panel's count-up: a number shown rising from 0 over a little more than one second of game time.
#include "core/ObjectRef.h"
#include "routine/Routine.h"

namespace engine {
class Text;
}

namespace level {

/// Shows value × j (truncated toward zero) each frame while j, the game seconds since the start, is at
/// most 1, then value itself. Stands still while the time scale is 0; a removed text is skipped.
engine::Routine CountUpText(engine::ObjectRef<engine::Text> text, int value);

}  // namespace level
