#pragma once
// Which folder of src/ may include which: the layers the libraries of src/CMakeLists.txt link.
#include "IncludeGraph.h"

namespace layers {

/// The game's table: every folder of src/ has a row, the engine's folders one each.
const AllowedIncludes& GameLayers();

}  // namespace layers
