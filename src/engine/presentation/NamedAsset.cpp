/*
 * Gives an asset file its own error list, then folds each entry into one line on the naming
 * field's context.
 */
#include "presentation/NamedAsset.h"

#include <string>

namespace engine {

void ReportAssetProblems(LoadContext& ctx, std::string_view kind, std::string_view name,
                         const std::vector<LoadError>& problems) {
  // An empty objectPath or field drops out with its colon, as in: material 'Rust': a.json: color:
  // bad value.
  for (const LoadError& p : problems)
    ctx.Error(std::string(kind) + " '" + std::string(name) + "': " + p.file +
              (p.objectPath.empty() ? "" : ": " + p.objectPath) + (p.field.empty() ? "" : ": " + p.field) + ": " +
              p.message);
}

LoadContext AssetFileContext(World* world, const std::string& file, std::vector<LoadError>& errors) {
  LoadContext ctx;
  ctx.world = world;
  ctx.file = file;
  // Held by pointer, so errors must outlive the returned context.
  ctx.errors = &errors;
  return ctx;
}

}  // namespace engine
