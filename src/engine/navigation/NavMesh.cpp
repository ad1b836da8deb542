/*
 * Answers point, path and ray queries on a Detour mesh. FindPath and Raycast first snap their
 * start to a polygon through NearestPolygon and give up with a default result when none is near;
 * SamplePosition does its own single search. Points pass to Detour as bare float pointers, which
 * the size assertion below makes valid. The queries are const, yet they share one query object
 * whose search nodes a path search overwrites, so two must not run at once.
 */
#include "navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

static_assert(std::is_same_v<NavPolygonRef, dtPolyRef>, "NavPolygonRef must match Detour's polygon id");
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Detour reads points as three packed floats");

constexpr int kMaxNodes = 4096;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 1024;
constexpr int kMaxSeen = 1024;  // polygons one shortcut ray may cross

// The pointer reaches into the caller's vector, so Detour can also write its results through it.
float* F(Vector3& v) { return &v.x; }

}  // namespace

// Takes over the mesh and gathers the bounds from the tile headers. The first tile sets the box
// instead of growing the zero default, which would pull the world origin into it.
NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()), settings_(settings) {
  query_->init(mesh_, kMaxNodes);
  bool any = false;
  // Detour's public getTile is the const overload; through a non-const pointer the private one
  // would be chosen and not compile.
  const dtNavMesh* cmesh = mesh_;
  for (int i = 0; i < cmesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = cmesh->getTile(i);
    if (!tile || !tile->header) continue;
    Vector3 lo(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
    Vector3 hi(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    boundsMin_ = any ? glm::min(boundsMin_, lo) : lo;
    boundsMax_ = any ? glm::max(boundsMax_, hi) : hi;
    any = true;
  }
}

// The query points into the mesh, so it goes first.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Slots without a header hold no tile, so an empty mesh with one free slot counts 0.
int NavMesh::tileCount() const {
  const dtNavMesh* cmesh = mesh_;
  int n = 0;
  for (int i = 0; i < cmesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = cmesh->getTile(i); t && t->header && t->header->polyCount > 0) ++n;
  return n;
}

int NavMesh::polygonCount() const {
  const dtNavMesh* cmesh = mesh_;
  int n = 0;
  for (int i = 0; i < cmesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = cmesh->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

// Searches a box that grows fourfold until it finds a polygon: with maxDistance 10 the reaches are
// 1, 4 and 10. The negated comparison also turns away NaN, which would otherwise never end the
// loop properly.
NavPolygonRef NavMesh::NearestPolygon(Vector3 point, float maxDistance, Vector3* nearest) const {
  if (!(maxDistance >= 0)) return 0;
  // Small boxes first: a query costs in proportion to the polygons its box touches.
  float reach = std::min(maxDistance, 1.0f);
  for (;;) {
    // The box is at least agentHeight up and down, so a point at head height still finds the floor
    // in the first, small box.
    Vector3 half(reach, std::max(reach, settings_.agentHeight), reach);
    dtPolyRef ref = 0;
    Vector3 at(0);
    if (dtStatusSucceed(query_->findNearestPoly(F(point), F(half), filter_.get(), &ref, F(at))) && ref) {
      if (nearest) *nearest = at;
      return ref;
    }
    if (reach >= maxDistance) return 0;
    reach = std::min(maxDistance, reach * 4);
  }
}

NavMeshHit NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
  NavMeshHit hit;
  // One sum tests all three coordinates, since an infinity or NaN in one of them makes it
  // non-finite.
  if (!(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) return hit;
  Vector3 half(maxDistance);
  dtPolyRef ref = 0;
  Vector3 at(0);
  if (!dtStatusSucceed(query_->findNearestPoly(F(point), F(half), filter_.get(), &ref, F(at))) || !ref) return hit;
  float d = math::Distance(point, at);
  if (d > maxDistance) return hit;  // the search box reaches further than the sphere asked for
  hit.hit = true;
  hit.position = at;
  hit.distance = d;
  return hit;
}

NavMeshPath NavMesh::FindPath(Vector3 from, Vector3 to) const {
  NavMeshPath path;
  Vector3 start(0), goal(0);
  dtPolyRef startRef = NearestPolygon(from, settings_.agentHeight, &start);
  if (!startRef) return path;
  // The whole diagonal plus the distance to the box's centre reaches every tile from any goal,
  // however far off the mesh it lies.
  float far = glm::length(boundsMax_ - boundsMin_) + math::Distance(to, 0.5f * (boundsMin_ + boundsMax_));
  dtPolyRef goalRef = NearestPolygon(to, far, &goal);
  if (!goalRef) return path;

  std::vector<dtPolyRef> polys(kMaxPathPolygons);
  int count = 0;
  dtStatus status = query_->findPath(startRef, goalRef, F(start), F(goal), filter_.get(), polys.data(), &count,
                                     kMaxPathPolygons);
  if (dtStatusFailed(status) || count <= 0) return path;
  const dtPolyRef last = polys[static_cast<size_t>(count - 1)];
  // When the goal cannot be reached, Detour returns the corridor to the polygon it got nearest to.
  // The goal then moves onto that polygon, so the corners end inside the corridor.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != goalRef;
  if (partial) query_->closestPointOnPoly(last, F(goal), F(goal), nullptr);

  std::vector<float> corners(kMaxCorners * 3);
  std::vector<unsigned char> flags(kMaxCorners);
  std::vector<dtPolyRef> refs(kMaxCorners);
  int cornerCount = 0;
  query_->findStraightPath(F(start), F(goal), polys.data(), count, corners.data(), flags.data(), refs.data(),
                           &cornerCount, kMaxCorners);
  // Without a corner the path would read the zeroed buffer as one at the origin.
  if (cornerCount <= 0) return path;
  const size_t cornerTotal = static_cast<size_t>(cornerCount);
  auto corner = [&](size_t i) { return Vector3(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]); };
  // The search costs polygons by their edge midpoints, so over large polygons the corridor it picks
  // can bend where a straight walk is clear: a corner is dropped when the mesh lets one see past it.
  std::vector<dtPolyRef> seen(kMaxSeen);
  auto clear = [&](size_t i, size_t j) {
    Vector3 a = corner(i), b = corner(j);
    dtPolyRef fromRef = refs[i] ? refs[i] : startRef;
    dtRaycastHit hit{};
    hit.path = seen.data();
    hit.maxPath = kMaxSeen;
    dtStatus st = query_->raycast(fromRef, F(a), F(b), filter_.get(), 0, &hit);
    // Detour sets t to FLT_MAX when the ray meets no wall. With a truncated polygon list the last
    // entry would not be where the ray ended.
    if (dtStatusFailed(st) || dtStatusDetail(st, DT_BUFFER_TOO_SMALL) || hit.t != FLT_MAX || hit.pathCount <= 0)
      return false;
    // The ray follows the ground seen from above: it must end on the same floor as the corner.
    float y = 0;
    return dtStatusSucceed(query_->getPolyHeight(seen[static_cast<size_t>(hit.pathCount - 1)], F(b), &y)) &&
           std::abs(y - b.y) <= settings_.agentMaxClimb;
  };
  // From each kept corner the farthest visible one is tried first. With five corners, if 0 sees 3
  // but not 4, the path keeps 0, 3 and 4. The next corner needs no ray, as the straight path
  // already joins the two.
  std::vector<size_t> keep{0};
  for (size_t at = 0; at + 1 < cornerTotal;) {
    size_t next = at + 1;
    for (size_t j = cornerTotal - 1; j > at + 1; --j)
      if (clear(at, j)) {
        next = j;
        break;
      }
    keep.push_back(next);
    at = next;
  }
  path.corners.reserve(keep.size());
  for (size_t i : keep) path.corners.push_back(corner(i));
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return path;
}

NavMeshHit NavMesh::Raycast(Vector3 from, Vector3 to) const {
  NavMeshHit hit;
  Vector3 start(0);
  dtPolyRef startRef = NearestPolygon(from, settings_.agentHeight, &start);
  if (!startRef) return hit;
  float t = 0;
  Vector3 normal(0);
  dtPolyRef visited[256];
  int visitedCount = 0;
  if (dtStatusFailed(query_->raycast(startRef, F(start), F(to), filter_.get(), &t, F(normal), visited, &visitedCount,
                                     256)))
    return hit;
  // t is the fraction of the way to the wall, or FLT_MAX when the way is free; capping it at 1
  // puts a free ray's end at the target.
  hit.hit = t <= 1.0f;
  float along = std::min(t, 1.0f);
  Vector3 at = start + (to - start) * along;
  dtPolyRef last = visitedCount > 0 ? visited[visitedCount - 1] : startRef;
  float y = at.y;
  // Detour casts the ray in the ground plane, so the interpolated height can float above or sink
  // below the surface. The last polygon's height replaces it; if that lookup fails, the
  // interpolated one stays.
  if (dtStatusSucceed(query_->getPolyHeight(last, F(at), &y))) at.y = y;
  hit.position = at;
  hit.normal = hit.hit ? normal : Vector3(0);
  // Measured from the snapped start, not from the point the caller gave.
  hit.distance = math::Distance(start, at);
  return hit;
}

}  // namespace engine
