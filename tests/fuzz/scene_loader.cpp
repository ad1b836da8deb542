// Scene and template data through the loader, with every type of the game registered as the program
// registers them, so that fields are read and checked. The input is read as a scene file and, when it
// is one object, as the template "Fuzz" too (which an input may name, so it can copy itself).
// Holds: no crash, no sanitizer report, no exception; every problem names a file and says something;
// a build that fails leaves no object behind.
// Seeds: assets/scenes assets/templates
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "app/Types.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"
#include "scene/JsonParser.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using engine::BuildResult;
using engine::LoadError;

// An asset folder of the shipped folders, linked, and of the shipped templates beside "Fuzz".
fs::path gRoot;

void MakeAssetRoot() {
  char pattern[] = "/tmp/trevanix-fuzz-scene-XXXXXX";
  const char* made = mkdtemp(pattern);
  fuzz::Require(made != nullptr, "a temporary asset folder");
  gRoot = made;
  for (const fs::directory_entry& e : fs::directory_iterator(TREVANIX_ASSETS))
    if (e.path().filename() != "templates") fs::create_directory_symlink(e.path(), gRoot / e.path().filename());
  fs::create_directory(gRoot / "templates");
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TREVANIX_ASSETS) / "templates"))
    fs::create_symlink(e.path(), gRoot / "templates" / e.path().filename());
}

void RequireSound(const std::vector<LoadError>& problems, const char* kind) {
  for (const LoadError& p : problems)
    fuzz::Require(!p.file.empty() && !p.message.empty(), std::string(kind) + " without file or message: " + p.ToString());
}

void RequireClean(engine::World& world, BuildResult& r, const char* what) {
  RequireSound(r.errors, "an error");
  RequireSound(r.warnings, "a warning");
  if (r.ok()) {
    world.DiscardHeld(r.roots);
  } else {
    fuzz::Require(r.roots.empty(), std::string("a failed ") + what + " hands back objects");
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
  const bool asTemplate = json->is_object();
  if (asTemplate) std::ofstream(gRoot / "templates" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;

  engine::World world;
  world.SetAssetRoot(gRoot.string());
  engine::SceneLoader loader(world);
  BuildResult scene = loader.BuildScene(*json, "fuzz.json");
  RequireClean(world, scene, "scene build");
  if (asTemplate) {
    LoadError why;
    auto asset = engine::AssetLibrary::Of(world).Template("Fuzz", &why);
    fuzz::Require(asset != nullptr, "the input reads back as a template: " + why.ToString());
    BuildResult copy = loader.BuildTemplate(*asset, nullptr);
    RequireClean(world, copy, "template build");
  }
  return 0;
}
