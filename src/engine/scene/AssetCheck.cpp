/*
 * Builds every scene and template below an asset folder in a throwaway World, reads the resources
 * and registered files as plain JSON, and collects the problems in one report. Checks are
 * registered beforehand through the Add functions, which keep them in static tables that
 * CheckAssets goes through. Scene checks see built objects, while resource and file checks see
 * only JSON. Objects that were built are discarded before their World goes away.
 */
#include "scene/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/Log.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace engine {
namespace {

// Keyed by the path below resources without its extension, such as units/Tank. The static is built
// on first use, so a check can be added even during static initialization.
std::map<std::string, std::vector<ResourceCheck>>& Checks() {
  static std::map<std::string, std::vector<ResourceCheck>> checks;
  return checks;
}

// Keyed by the path below the asset folder, extension included, unlike Checks.
std::map<std::string, std::vector<ResourceCheck>>& FileChecks() {
  static std::map<std::string, std::vector<ResourceCheck>> checks;
  return checks;
}

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  // The error-code forms throughout: a folder that cannot be read must not end the check with an exception.
  std::filesystem::recursive_directory_iterator it(dir, std::filesystem::directory_options::skip_permission_denied, ec);
  // A step that fails ends the walk, and the files found so far are still returned.
  for (std::filesystem::recursive_directory_iterator end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(it->path());
  // Directory order is unspecified; sorting keeps reports the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// A template's problems are found once per scene that uses it and once on its own: report each once.
void Append(std::vector<LoadError>& to, const std::vector<LoadError>& from) {
  // Each entry is compared with the growing list, so repeats within from are dropped as well.
  for (const LoadError& e : from)
    if (std::none_of(to.begin(), to.end(), [&](const LoadError& t) { return t.ToString() == e.ToString(); }))
      to.push_back(e);
}

}  // namespace

std::vector<SceneCheck>& SceneChecks() {
  static std::vector<SceneCheck> checks;
  return checks;
}

void AddSceneCheck(SceneCheck check) { SceneChecks().push_back(std::move(check)); }

void AddResourceCheck(const std::string& name, ResourceCheck check) { Checks()[name].push_back(std::move(check)); }

void AddFileCheck(const std::string& relativePath, ResourceCheck check) {
  FileChecks()[relativePath].push_back(std::move(check));
}

CheckReport CheckAssets(const std::string& assetRoot) {
  namespace fs = std::filesystem;
  CheckReport report;
  std::error_code ec;
  // A mistyped folder must not pass as a clean one.
  if (!fs::is_directory(assetRoot, ec) || !fs::is_directory(fs::path(assetRoot) / "scenes", ec)) {
    report.errors.push_back({assetRoot, "", "", "not an asset folder (no scenes/ in it)"});
    return report;
  }
  // Remembered because the scratch Worlds below can take over as the current one; it is restored
  // at the end if there was one.
  World* previous = World::CurrentOrNull();
  {
    for (auto& file : JsonFiles(fs::path(assetRoot) / "scenes")) {
      World scratch;
      scratch.SetAssetRoot(assetRoot);
      SceneLoader loader(scratch);
      BuildResult r = loader.BuildSceneFile(file.string());
      Append(report.errors, r.errors);
      Append(report.warnings, r.warnings);
      // Scene checks may rely on a complete scene, so one with build errors skips them. They must
      // run before the roots are discarded below.
      if (r.ok())
        for (auto& check : SceneChecks()) check(scratch, r.roots, file.string(), report.errors, report.warnings);
      if (!r.roots.empty()) scratch.DiscardHeld(r.roots);
      ++report.filesChecked;
    }
    fs::path templates = fs::path(assetRoot) / "templates";
    for (auto& file : JsonFiles(templates)) {
      World scratch;
      scratch.SetAssetRoot(assetRoot);
      // The file templates/ui/Menu.json gives the name ui/Menu, with forward slashes on every
      // platform.
      std::string name = fs::relative(file, templates, ec).replace_extension().generic_string();
      LoadError error;
      auto asset = AssetLibrary::Of(scratch).Template(name, &error);
      // Counted before the result is tested, so files that fail to load are included in
      // filesChecked.
      ++report.filesChecked;
      if (!asset) {
        Append(report.errors, {error});
        continue;
      }
      SceneLoader loader(scratch);
      BuildResult r = loader.BuildTemplate(*asset, nullptr);
      Append(report.errors, r.errors);
      Append(report.warnings, r.warnings);
      if (!r.roots.empty()) scratch.DiscardHeld(r.roots);
    }
    // Reads one data file for its checks, counting it; null (with its error reported) when it does not read.
    auto read = [&](const fs::path& file) {
      LoadError error;
      auto json = AssetLibrary::ReadJson(file.string(), &error);
      ++report.filesChecked;
      if (!json) Append(report.errors, {error});
      return json;
    };
    fs::path resources = fs::path(assetRoot) / "resources";
    for (auto& file : JsonFiles(resources)) {
      auto json = read(file);
      if (!json) continue;
      std::string name = fs::relative(file, resources, ec).replace_extension().generic_string();
      // Uses find because indexing the map would add an empty entry for each resource without
      // checks.
      if (auto it = Checks().find(name); it != Checks().end())
        for (auto& check : it->second) check(*json, file.string(), report.errors, report.warnings);
    }
    for (auto& [relativePath, checks] : FileChecks()) {
      fs::path file = fs::path(assetRoot) / relativePath;
      // A registered file that is absent is neither an error nor counted. One that lies under
      // resources is read and counted a second time here.
      if (!fs::is_regular_file(file, ec)) continue;
      auto json = read(file);
      if (!json) continue;
      for (auto& check : checks) check(*json, file.string(), report.errors, report.warnings);
    }
  }
  if (previous) previous->MakeCurrent();
  return report;
}

}  // namespace engine
