#pragma once
// A baked mesh kept in a file, so that a scene whose walkable geometry did not change loads its mesh
// instead of baking it again: reading a level's tiles takes about a millisecond where baking takes
// a hundred or more. The file carries the key it was made for (a hash of the triangles and the
// settings) and a checksum; a stale or damaged file is refused, never half read.
#include <cstdint>
#include <memory>
#include <string>

#include "navigation/NavMeshSettings.h"

namespace engine {

class NavMesh;

class NavMeshCache {
 public:
  /// Writes mesh with its key to path (through a temporary file, so a reader never sees half a file).
  /// False, with the reason in error, when the file cannot be written.
  static bool Save(const NavMesh& mesh, uint64_t key, const std::string& path, std::string* error = nullptr);
  /// The mesh in path when it was saved for key with these settings; null when the file is missing or
  /// stale, and null with the reason in error when it is damaged.
  static std::unique_ptr<NavMesh> Load(const std::string& path, uint64_t key, const NavMeshSettings& settings,
                                       std::string* error = nullptr);
};

}  // namespace engine
