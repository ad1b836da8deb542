#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid Recast works on.
// The mesh is cut into square tiles baked independently, so a scene of several ~200 m levels side by
// side (up to ~1 km across) bakes in parallel and only tiles holding geometry cost memory.
#include <string>

namespace engine {

struct NavMeshSettings {
  /// Metres kept between the mesh edge and walls. [Limit: >= 0]
  float agentRadius = 0.5f;
  /// Metres of headroom an agent needs. [Limit: > 0]
  float agentHeight = 2.0f;
  /// Metres of step an agent walks up or down. [Limit: >= 0, < agentHeight]
  float agentMaxClimb = 0.4f;
  /// Degrees; steeper triangles are not walkable. [Limit: 0 to 89]
  float agentMaxSlope = 45.0f;
  /// Metres per voxel across the ground; agentRadius / 2 keeps walls to one voxel. [Limit: 0.05 to 2]
  float cellSize = 0.25f;
  /// Metres per voxel upwards; divides agentMaxClimb evenly at 0.2. [Limit: 0.05 to 2]
  float cellHeight = 0.2f;
  /// Voxels along a tile's side (32 m at the default cell size). [Limit: 16 to 1024]
  int tileSize = 128;
  /// Square metres; walkable islands smaller than this are dropped. [Limit: >= 0]
  float minRegionArea = 2.0f;
  /// Square metres; regions smaller than this merge into a neighbour when they can. [Limit: >= 0]
  float mergeRegionArea = 20.0f;
  /// Metres; longer mesh border edges are split. [Limit: >= 0; 0 keeps them whole]
  float maxEdgeLength = 12.0f;
  /// Voxels a simplified border may stray from the voxel outline. [Limit: 0.1 to 3]
  float maxSimplificationError = 1.3f;
  /// Metres between height samples of the detail mesh. [Limit: 0, or >= 0.9 * cellSize]
  float detailSampleDistance = 1.5f;
  /// Metres the detail mesh may stray from the voxel heights. [Limit: >= 0]
  float detailSampleMaxError = 0.2f;

  /// The settings every scene bakes with unless told otherwise.
  static NavMeshSettings Default() { return {}; }
  /// Empty when every value is inside its limits, else what is wrong.
  std::string Check() const;
  bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace engine
