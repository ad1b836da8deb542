#pragma once
// Helpers for fields that name an asset file: the problems found in that file become load errors of the
// field that named it, so the message carries both the scene's place and the asset's.
#include <string_view>
#include <vector>

#include "scene/LoadContext.h"

namespace engine {

/// Reports each problem of the named asset as an error of the field being read.
void ReportAssetProblems(LoadContext& ctx, std::string_view kind, std::string_view name,
                         const std::vector<LoadError>& problems);
/// A context for reading an asset file of its own, so its errors name that file.
LoadContext AssetFileContext(World* world, const std::string& file, std::vector<LoadError>& errors);

}  // namespace engine
