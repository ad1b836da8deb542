#pragma once
// A level's fight report, the record later changes to the game are judged against: how the level ended,
// and for each enemy kind and hazard it holds what it did to the player and what the player did to it;
// the player's own shots and supplies; and the enemies' hits on each other. It reads as one line per kind
// (for someone following a run) and as JSON (for the recorded reports).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct FightReport {
  struct Kind {
    /// The kind's name (see level::FightKindName).
    std::string name;
    /// Enemies, mines, laser gates or gas volumes of the kind in the level, and the enemies killed.
    int placed = 0;
    int killed = 0;
    /// Bullets fired, blasts set off or laser switches; those that struck the player and the health they took.
    int shots = 0;
    int hits = 0;
    double damage = 0;
    /// Times the player came within a mine's blast reach or into a laser beam (on or off) or gas.
    int chances = 0;
    /// Shots of the player's that struck one of the kind.
    int struck = 0;
  };
  struct Player {
    int shots = 0;
    /// Shots that struck an enemy or a mine.
    int hits = 0;
    int grenades = 0;
    /// Enemies and mines the grenades' blasts reached.
    int grenadeHits = 0;
    int healthKits = 0;
    int ammoRefills = 0;
    double damageTaken = 0;
  };

  int chapter = 0;
  int level = 0;
  uint64_t seed = 0;
  bool completed = false;
  /// The level manager's play time, game seconds.
  double gameTime = 0;
  int stars = 0;
  /// Kills and checkpoints entered as the level's watcher saw them (see LevelWatcher).
  int kills = 0;
  int checkpoints = 0;
  /// The kinds the level holds (or that fought in it), in the order of level::kFightKinds.
  std::vector<Kind> kinds;
  Player player;
  int friendlyHits = 0;
  double friendlyDamage = 0;

  /// The kind of that name; null when the report has none.
  const Kind* Find(std::string_view name) const;
};

/// The report as JSON, two-space indented: {"chapter", "level", "seed", "completed", "gameTime",
/// "stars", "kills", "checkpoints", "kinds": {NAME: {"placed", "killed", "shots", "hits", "damage",
/// "chances", "playerHits"}}, "player": {"shots", "hits", "grenades", "grenadeHits", "healthKits",
/// "ammoRefills", "damageTaken"}, "friendlyFire": {"hits", "damage"}}. Amounts of health are rounded
/// to hundredths (whole ones written as integers), the game time to thousandths.
std::string FightReportJson(const FightReport& report);

/// Reads a report written by FightReportJson; none, with the reason in error, when the text is not one.
std::optional<FightReport> ParseFightReport(std::string_view json, std::string* error = nullptr);

/// One line per kind, then the player's and the friendly fire's ("fight: drone: placed 4, ...").
std::vector<std::string> FightReportLines(const FightReport& report);

}  // namespace app
