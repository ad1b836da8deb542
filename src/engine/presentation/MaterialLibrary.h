#pragma once
// The material assets of a World (assets/materials/NAME.json), read once and shared by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/WorldSystem.h"
#include "presentation/Material.h"
#include "scene/LoadError.h"

namespace engine {

class MaterialLibrary : public WorldSystem {
 public:
  explicit MaterialLibrary(World& world) : world_(world) {}
  static MaterialLibrary& Of(World& world);

  /// The shared material of that name; null when its file is missing or bad, with the problems in errors.
  std::shared_ptr<Material> Get(std::string_view name, std::vector<LoadError>* errors);
  /// The shared material of that name for game code; null (problems logged) when it cannot be read.
  std::shared_ptr<Material> Load(std::string_view name);
  std::string MaterialPath(std::string_view name) const;

 private:
  World& world_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
