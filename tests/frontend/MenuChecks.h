#pragma once
// Load-time checks of the fixture main menu's data: a case breaks one thing in the scene data and
// expects the load error naming the file, the object and the field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "MenuScene.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace frontendtest {

/// The object at a slash path in scene data.
inline nlohmann::json& Node(nlohmann::json& scene, const std::string& path) {
  nlohmann::json* list = &scene["objects"];
  nlohmann::json* at = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = nullptr;
    for (nlohmann::json& o : *list)
      if (o.value("name", "") == part) at = &o;
    if (!at) throw std::runtime_error("no object " + path);
    if (slash == std::string::npos) break;
    list = &(*at)["children"];
    start = slash + 1;
  }
  return *at;
}

/// The fields of the component of that type at path (made empty when the data gives none).
inline nlohmann::json& Fields(nlohmann::json& scene, const std::string& path, const std::string& type) {
  for (nlohmann::json& c : Node(scene, path)["components"])
    if (c["type"] == type) {
      if (!c.contains("fields")) c["fields"] = nlohmann::json::object();
      return c["fields"];
    }
  throw std::runtime_error("no " + type + " at " + path);
}

struct CheckCase {
  const char* name;
  std::function<void(nlohmann::json&)> breakIt;
  const char* objectPath;
  const char* field;
  const char* says;
};

inline std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

class MenuChecks : public MenuScene, public ::testing::WithParamInterface<CheckCase> {
 protected:
  /// The fixture main menu's scene data.
  nlohmann::json Fixture() {
    engine::LoadError error;
    auto scene = engine::AssetLibrary::ReadJson(engine::AssetLibrary::Of(w).ScenePath("MainMenu"), &error);
    if (!scene) throw std::runtime_error("the fixture main menu does not read: " + error.message);
    return *scene;
  }
  /// Builds scene data as the loader does, keeping nothing built.
  engine::BuildResult Build(const nlohmann::json& scene) {
    engine::SceneLoader loader(w);
    engine::BuildResult r = loader.BuildScene(scene, "MainMenu.json");
    w.DiscardHeld(r.roots);
    return r;
  }
  /// Breaks the fixture as the case says and expects its error, every error naming the menu's file.
  void ExpectReported(const CheckCase& c) {
    nlohmann::json scene = Fixture();
    c.breakIt(scene);
    engine::BuildResult r = Build(scene);
    bool found = false;
    std::string all;
    for (auto& e : r.errors) {
      if (e.objectPath == c.objectPath && e.field == c.field && e.message.find(c.says) != std::string::npos) found = true;
      all += "\n  " + e.ToString();
      EXPECT_EQ(e.file, "MainMenu.json");
    }
    EXPECT_TRUE(found) << "no error at " << c.objectPath << ": " << c.field << " saying '" << c.says << "'; got" << all;
  }
};

}  // namespace frontendtest
