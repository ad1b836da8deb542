#pragma once
// The nine-slice borders of sprite pictures, read once from sprites/sprites.json in the asset folder:
// {"NAME": {"border": [left, bottom, right, top]}, ...} in picture pixels. A bad entry is a load error
// ("sprites.json: NAME: border: ...") and its sprite draws unsliced; a missing file means no sprite is
// sliced. `trevanix check` reports the same errors.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "scene/LoadError.h"

namespace app {

/// Border widths in picture pixels, each >= 0.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

class SpriteBorders {
 public:
  /// Reads the borders of the file; each problem of a malformed file or entry is logged as an error.
  static SpriteBorders Read(const std::string& file);
  /// Reads the borders from parsed data; file names the source of each problem, added to errors (logged
  /// when errors is null).
  static SpriteBorders FromJson(const nlohmann::json& data, const std::string& file,
                                std::vector<engine::LoadError>* errors = nullptr);
  /// The check of `trevanix check` for sprites/sprites.json.
  static void Check(const nlohmann::json& data, const std::string& file, std::vector<engine::LoadError>& errors,
                    std::vector<engine::LoadError>& warnings);

  /// The sprite's border when it has a sound one.
  std::optional<SpriteBorder> Find(const std::string& sprite) const;
  /// The border when it fits a picture of that size (left + right <= width, bottom + top <= height);
  /// otherwise logs once, naming the file and the sprite, and gives none.
  std::optional<SpriteBorder> FindFitting(const std::string& sprite, int width, int height);
  size_t size() const { return borders_.size(); }

 private:
  std::string file_;
  std::map<std::string, SpriteBorder> borders_;
  std::map<std::string, bool> reportedMisfit_;
};

}  // namespace app
