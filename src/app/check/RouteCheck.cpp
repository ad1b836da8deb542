/*
 * Warns about level routes that cannot be walked and about a navigation cache that does not load
 * for the scene's geometry. AddRouteCheck registers CheckRoutes as a scene check; CheckRoutes
 * takes the mesh from CachedMesh or bakes one in its place, then runs CheckLevel for each level of
 * each manager. CheckLevel chains path searches from checkpoint to checkpoint and lets Enters
 * judge whether the end of a path counts as arrival. All findings go into the shared warnings
 * list.
 */
#include "app/check/RouteCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/GameObject.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "navigation/NavMesh.h"
#include "navigation/NavMeshBaker.h"
#include "navigation/NavMeshCache.h"
#include "navigation/NavigationSystem.h"
#include "physics/BoxCollider.h"
#include "physics/StaticGeometry.h"
#include "scene/AssetCheck.h"

namespace app {

using engine::GameObject;
using engine::Vector3;

namespace {

/// Metres beyond a checkpoint's trigger box that still count as walking into it (the walker's radius).
constexpr float kWalkerReach = 0.4f;
/// Metres a checkpoint without a box of its own must be reached within.
constexpr float kBareReach = 1.0f;

/// Whether a walker standing at `at` is in the checkpoint's trigger volume (as far as the ground goes).
bool Enters(const GameObject& checkpoint, Vector3 at) {
  // The first trigger box decides alone, whether or not the point is in it; later boxes are not
  // looked at.
  const engine::Transform& t = checkpoint.transform();
  for (const engine::BoxCollider* box : checkpoint.GetComponents<engine::BoxCollider>()) {
    if (!box->isTrigger) continue;
    const Vector3 scale = t.lossyScale();
    // The offset from the box's centre is turned into the object's axes but stays in world
    // lengths, so the scale has to go into the half size instead. A box of size 2 at scale 3 gives
    // a half size of 3, and with kWalkerReach a point up to 3.4 from the centre still enters. The
    // abs keeps a mirrored, negative scale from making the half size negative.
    const Vector3 local = glm::inverse(t.rotation()) * (at - t.TransformPoint(box->center));
    const Vector3 half = 0.5f * box->size * glm::abs(scale);
    return std::abs(local.x) <= half.x + kWalkerReach && std::abs(local.z) <= half.z + kWalkerReach &&
           std::abs(local.y) <= half.y + kWalkerReach;
  }
  return engine::math::Distance(at, t.position()) <= kBareReach;
}

// Returns null both when there is no cache file, which is no problem and adds no warning, and when
// the file does not load, which adds one. The caller bakes a mesh in either case.
std::unique_ptr<engine::NavMesh> CachedMesh(const std::filesystem::path& cache, const engine::TriangleSoup& soup,
                                            const engine::NavMeshSettings& settings, std::vector<engine::LoadError>& warnings) {
  // With the error code, a file system failure reads as a missing cache instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(cache, ec)) return nullptr;
  std::string why;
  auto mesh = engine::NavMeshCache::Load(cache.string(), engine::NavigationSystem::GeometryKey(soup, settings), settings, &why);
  // Load leaves why empty when the file reads but its key differs from the one computed here from
  // the soup and settings; that case gets the message about older geometry.
  if (!mesh)
    warnings.push_back({cache.string(), "", "",
                        why.empty() ? "the navigation cache is older than its scene's walkable geometry, so the game bakes "
                                      "the mesh again at every load; run the scene once to write it anew"
                                    : "the navigation cache does not read (" + why + "); run the scene once to write it anew"});
  return mesh;
}

// levelNo picks both the route in LevelWayoints and the child of PlayerPosition that is the
// level's start, so the two must be in the same order.
void CheckLevel(const engine::NavMesh& mesh, const level::GameManager& manager, size_t levelNo, const std::string& file,
                std::vector<engine::LoadError>& warnings) {
  const GameObject* route = manager.LevelWayoints[levelNo].get();
  const engine::Transform* starts = manager.PlayerPosition ? &manager.PlayerPosition->transform() : nullptr;
  const engine::Transform* start = starts ? starts->GetChild(int(levelNo)) : nullptr;
  if (!route || !start) return;  // the manager's own checks report a missing route or start
  Vector3 from = start->position();
  std::string fromName = "the start '" + start->gameObject().path() + "'";
  if (!mesh.SamplePosition(from, 2).hit) {
    warnings.push_back({file, start->gameObject().path(), "position",
                        "the level's start is off the navigation mesh, so no route leads from it"});
    // Stopping here gives one warning for the start instead of one for each checkpoint after it.
    return;
  }
  for (const engine::Transform* child : route->transform().children()) {
    const GameObject& checkpoint = child->gameObject();
    const Vector3 to = child->position();
    const engine::NavMeshPath path = mesh.FindPath(from, to);
    // A complete path is not enough: its last corner must also lie in the checkpoint's trigger, or
    // the walker would stop without setting it off.
    const bool reaches = path.status == engine::NavMeshPathStatus::Complete && !path.corners.empty() &&
                         Enters(checkpoint, path.corners.back());
    if (!reaches) {
      const std::string nearest =
          path.corners.empty() ? "no walk leads towards it"
                               : fmt::format("the nearest a walk over the navigation mesh comes is {:.1f} m from it",
                                             engine::math::Distance(path.corners.back(), to));
      warnings.push_back({file, checkpoint.path(), "position",
                          fmt::format("no route reaches this checkpoint from {}: {}, so the level stalls here", fromName, nearest)});
      continue;  // the later checkpoints are walked to from the last one reached
    }
    // The next leg starts where this walk ended, which can be beside the checkpoint's own
    // position, as the trigger is entered from its edge.
    from = path.corners.back();
    fromName = "'" + checkpoint.path() + "'";
  }
}

}  // namespace

void CheckRoutes(engine::World& world, const std::vector<GameObject*>& roots, const std::string& sceneFile,
                 std::vector<engine::LoadError>& warnings) {
  std::vector<const level::GameManager*> managers;
  for (GameObject* root : roots)
    for (const level::GameManager* m : root->GetComponentsInChildren<level::GameManager>(true)) managers.push_back(m);
  // For example, scenes/a.json is looked up as scenes/a.navmesh.
  const std::filesystem::path cache = std::filesystem::path(sceneFile).replace_extension(".navmesh");
  const engine::NavMeshSettings& settings = engine::NavigationSystem::Of(world).settings();
  const engine::TriangleSoup soup = engine::CollectWalkableGeometryIn(roots);
  std::unique_ptr<engine::NavMesh> mesh = CachedMesh(cache, soup, settings, warnings);
  // The cache has been checked by now, so a scene without a manager still gets that warning but is
  // spared the bake.
  if (managers.empty()) return;
  if (!mesh) {
    std::string error;
    mesh = engine::NavMeshBaker(settings).Bake(soup, &error);
    if (!mesh) {
      warnings.push_back({sceneFile, "", "", "no navigation mesh bakes from the scene (" + error + "), so no level route leads anywhere"});
      return;
    }
  }
  for (const level::GameManager* m : managers)
    for (size_t i = 0; i < m->LevelWayoints.size(); ++i) CheckLevel(*mesh, *m, i, sceneFile, warnings);
}

void AddRouteCheck() {
  // The initialiser of a function's static runs on the first call only, which keeps the check from
  // being registered twice; the comma expression just gives it a value to store.
  static const bool added = (engine::AddSceneCheck([](engine::World& world, const std::vector<GameObject*>& roots,
                                                      const std::string& file, std::vector<engine::LoadError>&,
                                                      std::vector<engine::LoadError>& warnings) { CheckRoutes(world, roots, file, warnings); }),
                             true);
  (void)added;
}

}  // namespace app
