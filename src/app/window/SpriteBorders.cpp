/*
 * Turns JSON into a map of borders and answers lookups from it. Read and Check both go through
 * FromJson, so loading and checking judge entries alike; they differ in where the problems go, the
 * log or the caller's list. A refused entry is left out of the map, so Find gives nothing for it,
 * and FindFitting adds the test against the picture's size.
 */
#include "app/window/SpriteBorders.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace app {

SpriteBorders SpriteBorders::Read(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  engine::LoadError error;
  std::optional<nlohmann::json> data = engine::AssetLibrary::ReadJson(file, &error);
  if (!data) {
    engine::Log::Error(error.ToString() + "; sprites draw unsliced");
    SpriteBorders none;
    none.file_ = file;
    return none;
  }
  return FromJson(*data, file);
}

SpriteBorders SpriteBorders::FromJson(const nlohmann::json& data, const std::string& file,
                                      std::vector<engine::LoadError>* errors) {
  SpriteBorders out;
  out.file_ = file;
  std::vector<engine::LoadError> found;
  if (!data.is_object()) {
    found.push_back({file, "", "", "not an object of sprite names; sprites draw unsliced"});
  } else {
    for (auto& [name, entry] : data.items()) {
      // A missing border and an entry that is no object both become end(), which the tests below
      // must rule out before border is read.
      auto border = entry.is_object() ? entry.find("border") : entry.end();
      if (!entry.is_object() || border == entry.end() || !border->is_array() || border->size() != 4) {
        found.push_back({file, name, "border", "must be four numbers [left, bottom, right, top]; it draws unsliced"});
        continue;
      }
      float v[4];
      bool ok = true;
      for (int i = 0; i < 4 && ok; ++i) {
        const nlohmann::json& n = (*border)[size_t(i)];
        // A width beyond float's range would be infinite.
        ok = n.is_number() && n.get<double>() >= 0 && n.get<double>() <= double(std::numeric_limits<float>::max());
        // One bad number ends the loop and drops the whole entry, so no border is kept half read.
        if (ok) v[i] = n.get<float>();
      }
      if (!ok) {
        found.push_back({file, name, "border",
                         "must be four non-negative numbers [left, bottom, right, top]; it draws unsliced"});
        continue;
      }
      out.borders_[name] = {v[0], v[1], v[2], v[3]};
    }
  }
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  else engine::LogErrors(found);
  return out;
}

void SpriteBorders::Check(const nlohmann::json& data, const std::string& file, std::vector<engine::LoadError>& errors,
                          std::vector<engine::LoadError>&) {
  FromJson(data, file, &errors);
}

std::optional<SpriteBorder> SpriteBorders::Find(const std::string& sprite) const {
  auto it = borders_.find(sprite);
  if (it == borders_.end()) return std::nullopt;
  return it->second;
}

std::optional<SpriteBorder> SpriteBorders::FindFitting(const std::string& sprite, int width, int height) {
  std::optional<SpriteBorder> b = Find(sprite);
  if (!b) return b;
  // Equal sums still fit: left 16 and right 16 suit a picture 32 pixels wide, while 20 and 16 do
  // not.
  if (b->left + b->right <= float(width) && b->bottom + b->top <= float(height)) return b;
  if (!reportedMisfit_[sprite])
    engine::Log::Errorf("{}: {}: border: [{}, {}, {}, {}] is larger than its {}x{} picture; it draws unsliced", file_,
                        sprite, b->left, b->bottom, b->right, b->top, width, height);
  // Marked per sprite, not per size, so a later misfit of the same sprite at another size stays
  // unlogged.
  reportedMisfit_[sprite] = true;
  return std::nullopt;
}

}  // namespace app
