#pragma once
// The navigation of a World: bakes one mesh per scene from its walkable static colliders (after the
// scene loads, or when an agent first needs it), owns the DetourCrowd that moves every NavMeshAgent
// once per frame with the frame's game time (so agents stand still while the time scale is 0), and
// answers path and point queries for game code and the autoplay bot.
//
// A reload of a scene whose geometry did not change keeps the mesh: the triangles are hashed with the
// settings, and an equal hash skips the bake.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/WorldSystem.h"
#include "navigation/NavMeshHit.h"
#include "navigation/NavMeshPath.h"
#include "navigation/NavMeshSettings.h"
#include "physics/StaticGeometry.h"

class dtCrowd;

namespace engine {

class NavMesh;
class NavMeshAgent;

class NavigationSystem : public WorldSystem {
 public:
  using GeometrySource = std::function<TriangleSoup(World&)>;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;
  /// The World's navigation, made on first use.
  static NavigationSystem& Of(World& world);

  /// Settings for the next bake.
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }
  const NavMeshSettings& settings() const { return settings_; }
  /// Where bakes take their triangles from; the World's walkable static colliders unless replaced.
  void SetGeometrySource(GeometrySource source);
  /// Keeps each scene's mesh in <folder>/<scene>.navmesh and loads it instead of baking while the
  /// scene's geometry and the settings stay the same; empty (the default) keeps none. Pointing it at
  /// the scenes folder keeps the meshes beside their scenes.
  void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }

  /// The key a mesh baked from soup with settings is kept under (a hash of both; see NavMeshCache).
  static uint64_t GeometryKey(const TriangleSoup& soup, const NavMeshSettings& settings);
  /// Bakes now from the geometry source, unless the geometry is what the current mesh was baked from.
  /// Agents join the new mesh at their transforms. False (with an error logged) when the bake failed.
  bool Bake();
  /// Bakes now from the given triangles (see Bake()).
  bool Bake(const TriangleSoup& soup);
  /// The mesh, baked first when none was tried since the last scene load; null when the bake failed.
  const NavMesh* navMesh();
  /// Number of bakes that ran Recast (a skipped, unchanged bake does not count).
  int bakeCount() const { return bakeCount_; }
  /// Number of meshes read from the cache folder instead of baked.
  int cacheLoads() const { return cacheLoads_; }

  /// Path between two points (see NavMesh::FindPath); Invalid when there is no mesh.
  NavMeshPath FindPath(Vector3 from, Vector3 to);
  /// Nearest mesh point within maxDistance metres; hit false when none or no mesh.
  NavMeshHit SamplePosition(Vector3 point, float maxDistance);
  /// Walks the surface from `from` towards `to` (see NavMesh::Raycast).
  NavMeshHit Raycast(Vector3 from, Vector3 to);
  /// Agents in the crowd now (switched-on agents that are on the mesh).
  int crowdSize() const;

  void OnAfterUpdate() override;
  void OnComponentRemoved(Component& component) override;

 private:
  friend class NavMeshAgent;
  void Enter(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 point);
  void ResetPath(NavMeshAgent& agent);

  std::unique_ptr<NavMesh> BakeOrLoad(const TriangleSoup& soup, uint64_t key);
  void Install(std::unique_ptr<NavMesh> mesh, uint64_t key);
  void DropCrowd();
  void MakeCrowd(int capacity);
  bool Join(NavMeshAgent& agent, Vector3 at, bool snapTransform);
  void TryJoin(NavMeshAgent& agent);
  void Written(NavMeshAgent& agent);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void Submit(NavMeshAgent& agent);
  void ApplyParameters(NavMeshAgent& agent, bool force);
  void ReadBack(NavMeshAgent& agent, float dt);
  float SearchReach(Vector3 point) const;

  World& world_;
  int sceneListener_ = 0;
  NavMeshSettings settings_ = NavMeshSettings::Default();
  GeometrySource source_;
  std::unique_ptr<NavMesh> mesh_;
  uint64_t meshKey_ = 0;
  bool tried_ = false;  // a bake ran (or failed) since the last scene load
  int bakeCount_ = 0;
  int cacheLoads_ = 0;
  std::string cacheFolder_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  std::vector<NavMeshAgent*> agents_;  // switched-on agents, in the order they were switched on
};

}  // namespace engine
