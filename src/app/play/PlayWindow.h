#pragma once
// `trevanix play` with a display: the game in the desktop window, played by the person at it.
#include <optional>

#include "app/play/Play.h"

namespace app {

/// Plays the game in a window from its launch screen until the window closes or the game quits; the
/// exit code, or nothing (with the reason logged) when no window can open, so the caller plays headless.
std::optional<int> RunPlayInWindow(const PlayOptions& options);

}  // namespace app
