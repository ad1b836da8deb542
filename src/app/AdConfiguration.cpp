/*
 * Parses an ad sequence from a JSON file and hands it to the World as the last step, after
 * opening, parsing and reading have each succeeded, so no failure leaves it half applied.
 */
#include "app/AdConfiguration.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "mediation/AdSequence.h"
#include "mediation/AdSequenceReader.h"

namespace app {

bool UseAdConfiguration(engine::World& world, const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Errorf("{}: cannot open the ad configuration", file);
    return false;
  }
  // The last two arguments mean no callback and no exceptions: malformed text gives a discarded
  // value instead of a throw.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    engine::Log::Errorf("{}: the ad configuration is not valid JSON", file);
    return false;
  }
  Korvane::SO::AdSequenceReadResult r = Korvane::SO::AdSequenceReader::Read(json, file);
  for (const engine::LoadError& w : r.warnings) engine::Log::Warning(w.ToString());
  for (const engine::LoadError& e : r.errors) engine::Log::Error(e.ToString());
  if (!r.ok()) return false;
  Korvane::SO::AdSequence::Use(world, std::move(r.sequence));
  return true;
}

}  // namespace app
