/*
 * Turns a fight report into JSON, reads it back, and formats it as lines for printing.
 * FightReportJson and ParseFightReport share their key names and nesting, so a field added or
 * renamed in one must follow in the other. Damage is rounded to hundredths and game time to
 * thousandths on writing, so a report read back can differ slightly from the one in memory.
 */
#include "app/autoplay/FightReport.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace app {

namespace {

// The report keeps its own order, written and read back: the order a reader takes it in.
using ordered = nlohmann::ordered_json;

// Sums of small doses (gas) carry float noise: hundredths say all there is, whole amounts read as such.
ordered Amount(double v) {
  const double r = std::round(v * 100) / 100;
  // 12.3456 is written as 12.35, while 7.001 rounds to 7 and goes out as the integer 7 rather than
  // 7.0.
  if (r == std::round(r)) return int64_t(std::llround(r));
  return r;
}

std::string Shown(double v) { return fmt::format("{:g}", std::round(v * 100) / 100); }

template <class T>
void Read(const ordered& j, const char* key, T& into) {
  // A missing key or a value of the wrong type throws, and ParseFightReport turns that into its
  // failure result.
  into = j.at(key).get<T>();
}

}  // namespace

// Null means the kind is absent, which CompareFights relies on. The pointer refers into kinds and
// holds only while that vector is unchanged.
const FightReport::Kind* FightReport::Find(std::string_view name) const {
  for (const Kind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

std::string FightReportJson(const FightReport& r) {
  // Starting from an explicit object makes a fight without kinds come out as {} instead of null.
  // Kinds are keyed by name, so names must be unique: a second one of the same name would
  // overwrite the first.
  ordered kinds = ordered::object();
  for (const FightReport::Kind& k : r.kinds)
    kinds[k.name] = {{"placed", k.placed}, {"killed", k.killed},   {"shots", k.shots},
                     {"hits", k.hits},     {"damage", Amount(k.damage)}, {"chances", k.chances},
                     {"playerHits", k.struck}};
  const FightReport::Player& p = r.player;
  ordered out = {
      {"chapter", r.chapter},
      {"level", r.level},
      {"seed", r.seed},
      {"completed", r.completed},
      {"gameTime", std::round(r.gameTime * 1000) / 1000},
      {"stars", r.stars},
      {"kills", r.kills},
      {"checkpoints", r.checkpoints},
      {"kinds", kinds},
      {"player",
       {{"shots", p.shots},
        {"hits", p.hits},
        {"grenades", p.grenades},
        {"grenadeHits", p.grenadeHits},
        {"healthKits", p.healthKits},
        {"ammoRefills", p.ammoRefills},
        {"damageTaken", Amount(p.damageTaken)}}},
      {"friendlyFire", {{"hits", r.friendlyHits}, {"damage", Amount(r.friendlyDamage)}}},
  };
  return out.dump(2) + "\n";
}

// Bad syntax, a missing key and a wrong type all end in nullopt, and the half-filled report is
// discarded with the scope. Keys that are not read here are ignored. The error text is set only on
// failure, and the pointer may be null.
std::optional<FightReport> ParseFightReport(std::string_view text, std::string* error) {
  try {
    // In the file's order: the kinds come back as the report listed them.
    const ordered j = ordered::parse(text);
    FightReport r;
    Read(j, "chapter", r.chapter);
    Read(j, "level", r.level);
    Read(j, "seed", r.seed);
    Read(j, "completed", r.completed);
    Read(j, "gameTime", r.gameTime);
    Read(j, "stars", r.stars);
    Read(j, "kills", r.kills);
    Read(j, "checkpoints", r.checkpoints);
    for (const auto& [name, k] : j.at("kinds").items()) {
      FightReport::Kind kind;
      kind.name = name;
      Read(k, "placed", kind.placed);
      Read(k, "killed", kind.killed);
      Read(k, "shots", kind.shots);
      Read(k, "hits", kind.hits);
      Read(k, "damage", kind.damage);
      Read(k, "chances", kind.chances);
      // The field struck travels under the key playerHits, separate from hits, which belongs to
      // the kind itself.
      Read(k, "playerHits", kind.struck);
      r.kinds.push_back(std::move(kind));
    }
    const ordered& p = j.at("player");
    Read(p, "shots", r.player.shots);
    Read(p, "hits", r.player.hits);
    Read(p, "grenades", r.player.grenades);
    Read(p, "grenadeHits", r.player.grenadeHits);
    Read(p, "healthKits", r.player.healthKits);
    Read(p, "ammoRefills", r.player.ammoRefills);
    Read(p, "damageTaken", r.player.damageTaken);
    const ordered& f = j.at("friendlyFire");
    Read(f, "hits", r.friendlyHits);
    Read(f, "damage", r.friendlyDamage);
    return r;
  } catch (const ordered::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Gives one line per kind in list order, then one for the player and one for friendly fire, so
// three kinds make five lines. Chapter, level, seed and the outcome are not among them.
std::vector<std::string> FightReportLines(const FightReport& r) {
  std::vector<std::string> lines;
  for (const FightReport::Kind& k : r.kinds)
    lines.push_back(fmt::format("fight: {}: placed {}, killed {}, shots {}, hits {}, damage {}, chances {}, struck by "
                                "the player {}",
                                k.name, k.placed, k.killed, k.shots, k.hits, Shown(k.damage), k.chances, k.struck));
  const FightReport::Player& p = r.player;
  lines.push_back(fmt::format("fight: player: shots {}, hits {}, grenades {} (reaching {}), health kits {}, ammo "
                              "refills {}, damage taken {}",
                              p.shots, p.hits, p.grenades, p.grenadeHits, p.healthKits, p.ammoRefills,
                              Shown(p.damageTaken)));
  lines.push_back(fmt::format("fight: friendly fire: hits {}, damage {}", r.friendlyHits, Shown(r.friendlyDamage)));
  return lines;
}

}  // namespace app
