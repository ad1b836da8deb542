#pragma once
// `trevanix play` with a display: the game in the desktop window, played by the person at it (or by the
// synthetic events of the command line, with a fixed frame time, for repeatable runs and screenshots).
#include <optional>

#include "app/play/Play.h"
#include "app/window/WindowRun.h"

namespace app {

/// Plays the game in a window from its launch screen until the window closes, the game quits or the
/// frames asked for have run; the exit code, or nothing (with the reason logged) when no window can
/// open, so the caller plays headless.
std::optional<int> RunPlayInWindow(const PlayOptions& options, const WindowRunOptions& window);

}  // namespace app
