#pragma once
// Reads the "Ad Sequence" configuration from its JSON. Every field has the name the asset gives it and
// may be left out (it keeps its default); enumeration values are written by name ("Admob") or by number
// (10). Errors, which make the configuration unusable, name the file and the field ("sequence[1].
// rewarded.failOver"): malformed values, unknown names, numbers outside the field's own enumeration
// (a rewarded failOver must be 10 to 12, so one left out, which reads as 0, is an error too).
// Warnings name numbers that have no adapter in this build (the house interstitial 3): valid data the
// mediation skips with an error line when it meets them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mediation/AdSequence.h"
#include "scene/LoadError.h"

namespace Korvane::SO {

struct AdSequenceReadResult {
  AdSequence sequence;
  std::vector<engine::LoadError> errors;
  std::vector<engine::LoadError> warnings;
  /// True when the configuration can be used.
  bool ok() const { return errors.empty(); }
};

class AdSequenceReader {
 public:
  /// Reads a configuration; file names the source in the problems found.
  static AdSequenceReadResult Read(const nlohmann::json& json, const std::string& file);
  /// The resource check of `trevanix check`: the problems Read finds.
  static void Check(const nlohmann::json& json, const std::string& file, std::vector<engine::LoadError>& errors,
                    std::vector<engine::LoadError>& warnings);
};

}  // namespace Korvane::SO
