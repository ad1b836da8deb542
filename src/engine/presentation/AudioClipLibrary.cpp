/*
 * Gives clip names their lengths for one world. The first lookup reads clips.json into a map, and
 * later lookups use that map without touching the disk. Problems found in that single read are
 * kept and copied to every caller that passes an error list. The field codec goes through the same
 * lookup when its context has a world.
 */
#include "presentation/AudioClipLibrary.h"

#include <filesystem>

#include "core/World.h"
#include "presentation/NamedAsset.h"
#include "scene/AssetLibrary.h"
#include "scene/SceneLoader.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Of(World& world) { return world.System<AudioClipLibrary>(); }

std::string AudioClipLibrary::ListPath() const { return world_.assetRoot() + "/audio/clips.json"; }

void AudioClipLibrary::ReadList(std::vector<LoadError>* errors) {
  if (!read_) {
    // Set before the file is opened, so a missing or broken file is not tried again on each
    // lookup.
    read_ = true;
    std::string file = ListPath();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      LoadError error;
      if (auto json = AssetLibrary::ReadJson(file, &error)) {
        LoadContext ctx = AssetFileContext(&world_, file, problems_);
        if (!json->is_object() || !json->contains("clips") || !(*json)["clips"].is_object()) {
          ctx.Error("the clip list is {\"clips\": {NAME: {\"length\": seconds}, ...}}");
        } else {
          for (auto& [name, entry] : (*json)["clips"].items()) {
            FieldScope scope(ctx, name);
            // Stays in force when the entry has no "length": {"Shot": {}} lasts 1 second.
            double length = kDefaultLength;
            if (!entry.is_object()) {
              ctx.Error("expected {\"length\": seconds}, got " + JsonKind(entry));
              continue;
            }
            for (auto& [key, value] : entry.items()) {
              FieldScope f(ctx, key);
              if (key == "length") {
                FieldCodec<double>::Read(value, length, ctx);
                if (length <= 0) ctx.Error("a clip's length is above 0 seconds");
              } else if (key != "file") {
                ctx.Error("a clip entry has no key '" + key + "'");
              }
            }
            lengths_[name] = length;
          }
        }
      } else {
        problems_.push_back(error);
      }
    }
    // Logged at most once, and only if the lookup that triggered the read had no list to receive
    // the problems.
    if (!problems_.empty() && !errors) LogErrors(problems_);
  }
  if (errors) errors->insert(errors->end(), problems_.begin(), problems_.end());
}

AudioClip AudioClipLibrary::Get(std::string_view name, std::vector<LoadError>* errors) {
  // Comes before the empty-name check, so even that lookup loads the list and reports its
  // problems.
  ReadList(errors);
  if (name.empty()) return {};
  auto it = lengths_.find(name);
  return AudioClip(std::string(name), it == lengths_.end() ? kDefaultLength : it->second);
}

void FieldCodec<AudioClip>::Read(const Json& j, AudioClip& out, LoadContext& ctx) {
  out = {};
  if (j.is_null()) return;
  if (!j.is_string()) {
    ctx.Error("expected a clip name or null, got " + JsonKind(j));
    return;
  }
  std::string name = j.get<std::string>();
  // Without a world there is no list to consult, so a named clip gets the default length.
  if (name.empty() || !ctx.world) {
    out = name.empty() ? AudioClip() : AudioClip(name, AudioClipLibrary::kDefaultLength);
    return;
  }
  std::vector<LoadError> problems;
  out = AudioClipLibrary::Of(*ctx.world).Get(name, &problems);
  ReportAssetProblems(ctx, "clip list for", name, problems);
}

}  // namespace engine
