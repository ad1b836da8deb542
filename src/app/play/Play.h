#pragma once
// `trevanix play`: the whole game from its launch screen, through the menus, into levels and back. Headless
// the player is the scripted one: it accepts the privacy notice, claims the daily reward when it is due,
// taps a chapter and its next open level, plays the level, takes "next" and goes on for the levels asked,
// then goes home. A failure that shows the gun warning sends it home to buy and select the gun that
// silences the warning (when the cash suffices) before it tries the level again. It prints one line per screen and event, the ads asked for and shown, and a summary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayOptions {
  /// Levels to complete. [Limit: >= 1]
  int levels = 2;
  /// Saved-state file; empty for the user's data folder.
  std::string saveFile;
  uint64_t seed = 1;
  /// The device clock's start as local time "YYYY-MM-DDTHH:MM:SS" in the `TZ` zone; empty for the real clock.
  /// Once set, the clock runs with game time, so the daily reward is the same on every run.
  std::string now;
  /// Asset folder; empty for the default (see ResolveAssetRoot).
  std::string assets;
  /// Whether the ad networks fill requests.
  bool adFill = true;
  /// Play each level's first attempt to lose, until a failure shows the gun warning (to run the shop path).
  bool loseUntilWarned = false;
  /// Failed attempts of one level before the run gives up. [Limit: >= 1]
  int attempts = 3;
  /// Seconds per frame. [Limit: > 0]
  double frameSeconds = 1.0 / 60.0;
  /// In the window: every frame takes frameSeconds (else the real frame time), frames to run (until the
  /// window closes or the game quits when unset), and ad answers delivered in frame order, as headless.
  bool fixedFrameTime = false;
  std::optional<int64_t> frames;
  bool inlineAds = false;
  /// In the window: the scripted player steers the soldier through each attempt at a level, to win
  /// ("win") or to die ("fail"), the attempts taking these modes in turn (the last one for every attempt
  /// after), leaving the menus and the end panels to the person or the scripted clicks; empty: none.
  std::vector<std::string> windowBot;
  /// Simulated seconds per level asked for, after which the run gives up. [Limit: > 0]
  double timeLimitSeconds = 3600;
};

/// Plays; 0 when every level played ended as a player expects (stars recorded, the next level open, the
/// cash raised by the reward shown), 1 otherwise or when the run could not go on.
int RunPlay(const PlayOptions& options);

}  // namespace app
