#pragma once
// Bakes a navigation mesh from world-space triangles with Recast, tile by tile on worker threads.
// Cost grows with the walkable area: a 200 m x 200 m level at the default 0.25 m cells is some
// 640,000 voxel columns, baked in tens of milliseconds on a few cores.
#include <memory>
#include <string>

#include "navigation/NavMeshSettings.h"
#include "physics/StaticGeometry.h"

namespace engine {

class NavMesh;

class NavMeshBaker {
 public:
  explicit NavMeshBaker(const NavMeshSettings& settings = NavMeshSettings::Default()) : settings_(settings) {}

  /// Worker threads for the tiles; 0 (the default) uses every core. [Limit: >= 0]
  void SetThreads(int threads) { threads_ = threads < 0 ? 0 : threads; }
  /// Bakes the walkable part of soup (triangles wound counter-clockwise seen from above, i.e. whose
  /// (b - a) x (c - a) points up). An empty soup gives an empty mesh. Null, with the reason in error,
  /// when the settings are out of their limits, the soup is malformed or Recast fails on a tile.
  std::unique_ptr<NavMesh> Bake(const TriangleSoup& soup, std::string* error = nullptr) const;

  const NavMeshSettings& settings() const { return settings_; }

 private:
  NavMeshSettings settings_;
  int threads_ = 0;
};

}  // namespace engine
