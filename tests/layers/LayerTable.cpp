#include "LayerTable.h"

namespace layers {

const AllowedIncludes& GameLayers() {
  // The engine from core up; a folder lists the folders below it that it uses, nothing above.
  static const AllowedIncludes table = [] {
    AllowedIncludes t = {
        {"engine/core", {}},
        {"engine/routine", {"engine/core"}},
        {"engine/scene", {"engine/core"}},
        {"engine/physics", {"engine/core", "engine/scene"}},
        {"engine/navigation", {"engine/core", "engine/scene", "engine/physics"}},
        {"engine/presentation", {"engine/core", "engine/scene"}},
        {"engine/ui", {"engine/core", "engine/scene"}},
        {"engine/device", {"engine/core", "engine/scene"}},
        {"engine/storage", {"engine/core", "engine/device"}},
    };
    // The engine's root (the registration of all its types) and every game folder take the whole engine.
    std::set<std::string> engine = {"engine"};
    for (const auto& [folder, below] : t) engine.insert(folder);
    const auto with = [&engine](std::set<std::string> layers) {
      layers.insert(engine.begin(), engine.end());
      return layers;
    };
    t["engine"] = engine;
    t["ads"] = with({});
    t["shooter"] = with({});
    t["level"] = with({"shooter", "ads"});
    t["combat"] = with({"level", "shooter"});
    t["frontend"] = with({"level", "shooter", "ads"});
    t["app"] = with({"frontend", "combat", "level", "shooter", "ads"});
    return t;
  }();
  return table;
}

}  // namespace layers
