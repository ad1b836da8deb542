// Scene and template data through the loader, with every type of the game registered as the program
// registers them, so that fields are read and checked. The input is read as a scene file and, when it
// is one object, as the template "Fuzz" too (which an input may name, so it can copy itself); then as
// the menu reads a gameplay scene's raw file, before any loader has judged it. A scene the loader
// accepts plays its first frames: data it lets through must not crash the game either.
// Holds: no crash, no sanitizer report, no exception; every problem names a file and says something;
// a build that fails leaves no object behind.
// Seeds: assets/scenes assets/templates
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "app/Types.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"
#include "frontend/CharacterGunCounts.h"
#include "frontend/GameplaySceneFacts.h"
#include "scene/AssetLibrary.h"
#include "scene/JsonParser.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using engine::BuildResult;
using engine::LoadError;

// An asset folder of the shipped folders, linked, with the input beside the shipped files as the
// template "Fuzz" and the scene "Fuzz".
fs::path gRoot;

void MakeAssetRoot() {
  char pattern[] = "/tmp/trevanix-fuzz-scene-XXXXXX";
  const char* made = mkdtemp(pattern);
  fuzz::Require(made != nullptr, "a temporary asset folder");
  gRoot = made;
  for (const fs::directory_entry& e : fs::directory_iterator(TREVANIX_ASSETS)) {
    const fs::path name = e.path().filename();
    if (name != "templates" && name != "scenes") {
      fs::create_directory_symlink(e.path(), gRoot / name);
      continue;
    }
    fs::create_directory(gRoot / name);
    for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
      fs::create_symlink(f.path(), gRoot / name / f.path().filename());
  }
}

void RequireSound(const std::vector<LoadError>& problems, const char* kind) {
  for (const LoadError& p : problems)
    fuzz::Require(!p.file.empty() && !p.message.empty(), std::string(kind) + " without file or message: " + p.ToString());
}

/// Checks a build's problems and what it left; a sound build is dropped, or played for a few frames.
void RequireClean(engine::World& world, BuildResult& r, const char* what, bool play = false) {
  RequireSound(r.errors, "an error");
  RequireSound(r.warnings, "a warning");
  if (!r.ok()) {
    fuzz::Require(r.roots.empty(), std::string("a failed ") + what + " hands back objects");
  } else if (play) {
    world.ReleaseHeld(r.roots);
    for (int i = 0; i < 4; ++i) world.Step(0.05);
    world.Clear();
  } else {
    world.DiscardHeld(r.roots);
  }
  fuzz::Require(world.objectCount() == 0, std::string("objects left after a ") + what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::RegisterAllTypes(engine::TypeRegistry::Global());
  engine::Log::SetConsole(false);
  MakeAssetRoot();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(gRoot, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadError error;
  std::optional<nlohmann::json> json = engine::JsonParser::Parse(text, "fuzz.json", &error);
  if (!json) {
    RequireSound({error}, "a parse error");
    return 0;
  }
  // Written every time, so that no earlier input is ever read in this one's place.
  std::ofstream(gRoot / "templates" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
  std::ofstream(gRoot / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;

  engine::World world;
  world.SetAssetRoot(gRoot.string());
  engine::SceneLoader loader(world);
  // A fixed clock, so an input plays the same on every run (the daily reward reads it).
  world.SetClock(std::make_shared<engine::ManualClock>(date::sys_days{date::year{2024} / 3 / 1}));
  BuildResult scene = loader.BuildScene(*json, "fuzz.json");
  RequireClean(world, scene, "scene build", /*play=*/true);
  if (json->is_object()) {
    LoadError why;
    auto asset = engine::AssetLibrary::Of(world).Template("Fuzz", &why);
    fuzz::Require(asset != nullptr, "the input reads back as a template: " + why.ToString());
    BuildResult copy = loader.BuildTemplate(*asset, nullptr);
    RequireClean(world, copy, "template build");
  }
  std::string problem;
  (void)frontend::ReadGameplaySceneFacts(world, "Fuzz", &problem);
  (void)frontend::ReadCharacterGunCounts(world, "Fuzz", &problem);
  return 0;
}
