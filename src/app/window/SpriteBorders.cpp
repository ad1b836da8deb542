#include "app/window/SpriteBorders.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Log.h"

namespace app {

SpriteBorders SpriteBorders::Read(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file);
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded()) {
    engine::Log::Errorf("{}: malformed JSON; sprites draw unsliced", file);
    SpriteBorders none;
    none.file_ = file;
    return none;
  }
  return FromJson(data, file);
}

SpriteBorders SpriteBorders::FromJson(const nlohmann::json& data, const std::string& file) {
  SpriteBorders out;
  out.file_ = file;
  if (!data.is_object()) {
    engine::Log::Errorf("{}: not an object of sprite names; sprites draw unsliced", file);
    return out;
  }
  for (auto& [key, entry] : data.items()) {
    // clang 14 cannot capture a structured binding in a lambda; a plain reference it can.
    const std::string& name = key;
    auto bad = [&](const char* why) { engine::Log::Errorf("{}: {}: {}; it draws unsliced", file, name, why); };
    if (!entry.is_object()) {
      bad("not an object");
      continue;
    }
    auto border = entry.find("border");
    if (border == entry.end() || !border->is_array() || border->size() != 4) {
      bad("border must be four numbers [left, bottom, right, top]");
      continue;
    }
    float v[4];
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) {
      const nlohmann::json& n = (*border)[size_t(i)];
      ok = n.is_number() && std::isfinite(n.get<double>()) && n.get<double>() >= 0;
      if (ok) v[i] = n.get<float>();
    }
    if (!ok) {
      bad("border must be four non-negative numbers [left, bottom, right, top]");
      continue;
    }
    out.borders_[name] = {v[0], v[1], v[2], v[3]};
  }
  return out;
}

std::optional<SpriteBorder> SpriteBorders::Find(const std::string& sprite) const {
  auto it = borders_.find(sprite);
  if (it == borders_.end()) return std::nullopt;
  return it->second;
}

std::optional<SpriteBorder> SpriteBorders::FindFitting(const std::string& sprite, int width, int height) {
  std::optional<SpriteBorder> b = Find(sprite);
  if (!b) return b;
  if (b->left + b->right <= float(width) && b->bottom + b->top <= float(height)) return b;
  if (!reportedMisfit_[sprite])
    engine::Log::Errorf("{}: {}: border [{}, {}, {}, {}] is larger than its {}x{} picture; it draws unsliced", file_,
                        sprite, b->left, b->bottom, b->right, b->top, width, height);
  reportedMisfit_[sprite] = true;
  return std::nullopt;
}

}  // namespace app
