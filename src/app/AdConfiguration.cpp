/*
 * Parses an ad configuration file, logs what the reader reports, and hands the resulting sequence
 * to the World only when the read succeeded.
 */
#include "app/AdConfiguration.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/World.h"
#include "mediation/AdSequence.h"
#include "mediation/AdSequenceReader.h"
#include "scene/AssetLibrary.h"

namespace app {

bool UseAdConfiguration(engine::World& world, const std::string& file) {
  engine::LoadError error;
  std::optional<nlohmann::json> json = engine::AssetLibrary::ReadJson(file, &error);
  if (!json) {
    engine::Log::Error(error.ToString());
    return false;
  }
  Korvane::SO::AdSequenceReadResult r = Korvane::SO::AdSequenceReader::Read(*json, file);
  for (const engine::LoadError& w : r.warnings) engine::Log::Warning(w.ToString());
  for (const engine::LoadError& e : r.errors) engine::Log::Error(e.ToString());
  // Returning before Use leaves the World's sequence as it was; the warnings and errors are
  // already logged by now.
  if (!r.ok()) return false;
  Korvane::SO::AdSequence::Use(world, std::move(r.sequence));
  return true;
}

}  // namespace app
