#pragma once
// Packaged resources found by name (assets/resources/NAME.json), e.g. the ad configuration.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
 public:
  /// The resource's json from the current World's assets; nullopt (with an error logged) when missing or malformed.
  static std::optional<nlohmann::json> Load(std::string_view name);
};

}  // namespace engine
