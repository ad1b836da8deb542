#pragma once
// `trevanix autoplay`: plays one level of a gameplay scene headless with the scripted player, at a fixed
// frame time and as fast as the machine allows, printing the events of the level as they happen.
#include <cstdint>
#include <string>

namespace app {

struct AutoplayOptions {
  /// Chapter index, 0 ("GameplayChapter01") or 1 ("GameplayChapter02").
  int chapter = 0;
  /// Level index within the chapter. [Limit: >= 0, below the chapter's level count]
  int level = 0;
  /// Saved-state file; empty for the user's data folder.
  std::string saveFile;
  uint64_t seed = 1;
  /// Walk the route without firing until the player dies.
  bool fail = false;
  /// Gun index written to "SelectedGun" before the level starts; -1 plays with the saved one.
  /// [Limit: -1, or below the character's weapon count]
  int gun = -1;
  /// Asset folder; empty for the default (see ResolveAssetRoot).
  std::string assets;
  /// Real seconds per frame. [Limit: > 0]
  double frameSeconds = 1.0 / 60.0;
  /// Simulated real seconds after which the run gives up. [Limit: > 0]
  double timeLimitSeconds = 600;
  /// File the level's fight report is written to as JSON (see FightReport); empty for none.
  std::string reportFile;
};

/// The gameplay scene of a chapter index; empty for an index that has none.
std::string GameplaySceneOf(int chapter);

/// Plays the level, printing its fight report's lines at the end; 0 when it ended as asked (completed, or
/// failed with fail set), its end sequence wrote everything and the report file (when asked for) was
/// written, 1 when it ended otherwise, did not end within the time limit, or could not start.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace app
