#pragma once
// A baked navigation mesh (Detour tiles) and the queries game code asks of it: nearest point,
// path, and a ray along the surface. Queries are for the main thread; a nearby point costs a few
// microseconds, a path across a 200 m level some 20 (the search visits at most 4096 polygons).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "navigation/NavMeshHit.h"
#include "navigation/NavMeshPath.h"
#include "navigation/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// A polygon of a mesh as Detour names it; 0 is none.
using NavPolygonRef = unsigned int;

class NavMesh {
 public:
  /// Takes a Detour mesh whose tiles it owns; settings are those it was baked with.
  NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Nearest mesh point within maxDistance metres of point (any direction); hit false when none.
  NavMeshHit SamplePosition(Vector3 point, float maxDistance) const;
  /// Path from a start on the mesh (within agentHeight of it) to the reachable point nearest to `to`.
  NavMeshPath FindPath(Vector3 from, Vector3 to) const;
  /// Walks the surface from `from` towards `to`; hit when a mesh border stops it first.
  NavMeshHit Raycast(Vector3 from, Vector3 to) const;
  /// Polygon nearest to point, searching outwards up to maxDistance metres; 0 when none. Writes the
  /// nearest point on that polygon to nearest.
  NavPolygonRef NearestPolygon(Vector3 point, float maxDistance, Vector3* nearest) const;

  /// Tiles holding polygons.
  int tileCount() const;
  int polygonCount() const;
  bool empty() const { return polygonCount() == 0; }
  /// World-space box around every tile; zero size when empty.
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  const NavMeshSettings& settings() const { return settings_; }
  /// The Detour mesh, for the crowd.
  dtNavMesh& detour() const { return *mesh_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshSettings settings_;
  Vector3 boundsMin_{0};
  Vector3 boundsMax_{0};
};

}  // namespace engine
