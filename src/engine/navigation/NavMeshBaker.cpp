/*
 * Turns a triangle soup into a tiled navigation mesh: Recast voxelizes each tile and traces its
 * floor into polygons, and Detour packs them. Bake checks the input, sorts triangles into a grid
 * of tiles, lets worker threads build the tiles that may hold floor, then adds the results to one
 * mesh on the calling thread. Workers share read-only input and two atomics, and each writes only
 * the jobs it claimed and its own error list. A tile's data belongs to its job until the mesh
 * accepts it, so the failure paths free whatever is left.
 */
#include "navigation/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "navigation/NavMesh.h"

namespace engine {
namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");
static_assert(sizeof(std::array<int, 3>) == 3 * sizeof(int), "Recast reads triangles as packed ints");

// Detour's default query filter passes over polygons with no flag set, so walkable ones need at
// least one bit.
constexpr unsigned short kWalkFlag = 1;
constexpr int kVertsPerPolygon = 6;
// Detour's 32-bit polygon ids leave 22 bits for tile and polygon numbers after the salt.
constexpr int kIdBits = 22;

// Keeps Recast's error lines; one per worker, so no locking.
class BakeContext : public rcContext {
 public:
  // True switches logging on; without it Recast would not call doLog.
  BakeContext() : rcContext(true) {}
  std::vector<std::string> errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) errors.emplace_back(msg, size_t(len));
  }
};

// cs and ch stay in metres; the other fields count cells, the two areas in cells of floor.
struct RecastGrid {
  float cs, ch;
  int walkableHeight, walkableClimb, walkableRadius, borderSize;
  int minRegionArea, mergeRegionArea, maxEdgeLen;
};

// Height and radius round up and climb rounds down, so rounding errs towards the stricter side:
// with 0.2 m cells a radius of 0.5 becomes 3 cells, and a climb of 0.5 becomes 2.
RecastGrid GridOf(const NavMeshSettings& s) {
  // Settings are metres; Recast counts voxels. The epsilon keeps 2.0 / 0.2 from becoming 11 cells.
  RecastGrid g;
  g.cs = s.cellSize;
  g.ch = s.cellHeight;
  g.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight - 1e-3f));
  g.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight + 1e-3f));
  g.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
  // Erosion eats walkableRadius cells inwards from the edge of the voxel field, so the border must
  // be wider than that to keep the tile's own square unharmed; three cells are spare.
  g.borderSize = g.walkableRadius + 3;
  // Square metres become cells, fractions dropped: 2 square metres at 0.25 m cells is 2 / 0.0625 =
  // 32.
  g.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
  g.mergeRegionArea = int(s.mergeRegionArea / (s.cellSize * s.cellSize));
  g.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
  return g;
}

// One tile's input and result. data comes from Detour's allocator and stays null when the tile has
// no polygons; it must end in dtFree or in a mesh that owns it.
struct TileJob {
  int tx = 0, tz = 0;
  std::vector<size_t> triangles;  // indices into the soup's triangle list
  unsigned char* data = nullptr;
  int dataSize = 0;
  int polygons = 0;
};

// Frees a Recast object at the end of its scope, so each early return in Build cleans up. A failed
// allocation leaves p null, which Recast's free functions accept.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* q) : p(q) {}
  ~Owned() { Free(p); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

// Runs the whole Recast pipeline for one tile. Build changes only the job and context it is given,
// so threads can share one builder. The soup, areas and settings are held by reference and must
// outlive it.
class TileBuilder {
 public:
  TileBuilder(const TriangleSoup& soup, const std::vector<unsigned char>& areas, const NavMeshSettings& settings,
              Vector3 lo, Vector3 hi, float tileWorld)
      : soup_(soup), areas_(areas), settings_(settings), grid_(GridOf(settings)), origin_(lo), top_(hi.y),
        tileWorld_(tileWorld) {}

  // False only when Recast fails; a tile without walkable floor is a success with no data.
  bool Build(TileJob& job, BakeContext& ctx) const {
    const RecastGrid& g = grid_;
    rcConfig cfg{};
    cfg.cs = g.cs;
    cfg.ch = g.ch;
    cfg.walkableSlopeAngle = settings_.agentMaxSlope;
    cfg.walkableHeight = g.walkableHeight;
    cfg.walkableClimb = g.walkableClimb;
    cfg.walkableRadius = g.walkableRadius;
    cfg.maxEdgeLen = g.maxEdgeLen;
    cfg.maxSimplificationError = settings_.maxSimplificationError;
    cfg.minRegionArea = g.minRegionArea;
    cfg.mergeRegionArea = g.mergeRegionArea;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.tileSize = settings_.tileSize;
    cfg.borderSize = g.borderSize;
    // The border lies on both sides: 64 cells with a border of 6 make a field 76 cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = settings_.detailSampleDistance;
    cfg.detailSampleMaxError = settings_.detailSampleMaxError;

    // The tile's own square, widened by the border so neighbouring tiles see the same walls. Every tile
    // shares one vertical grid, offset half a cell so that floors at whole cells above the lowest
    // point fall mid-cell; Recast puts the surface at the cell top, which the shift below undoes.
    float lo = -static_cast<float>(cfg.borderSize) * cfg.cs;
    // Indices are copied per tile but still point into the whole soup's vertex array, which is why
    // the full vertex count is passed on. Areas run parallel to the copied triangles.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(job.triangles.size() * 3);
    areas.reserve(job.triangles.size());
    for (size_t t : job.triangles) {
      for (int index : soup_.triangles[t]) tris.push_back(index);
      areas.push_back(areas_[t]);
    }
    const float halfCell = 0.5f * cfg.ch;
    // lo is negative, so it widens both ends: with an origin of 0, 10 m tiles and a 1.2 m border,
    // tile 1 covers 8.8 to 21.2.
    cfg.bmin[0] = origin_.x + static_cast<float>(job.tx) * tileWorld_ + lo;
    cfg.bmin[1] = origin_.y - halfCell;
    cfg.bmin[2] = origin_.z + static_cast<float>(job.tz) * tileWorld_ + lo;
    cfg.bmax[0] = origin_.x + static_cast<float>(job.tx + 1) * tileWorld_ - lo;
    // Leaves an agent's height of room above the highest vertex.
    cfg.bmax[1] = top_ + settings_.agentHeight;
    cfg.bmax[2] = origin_.z + static_cast<float>(job.tz + 1) * tileWorld_ - lo;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return Fail(ctx, job, "out of memory for the voxel field");
    const float* verts = &soup_.vertices[0].x;
    if (!rcRasterizeTriangles(&ctx, verts, int(soup_.vertices.size()), tris.data(), areas.data(), int(areas.size()),
                              *solid, cfg.walkableClimb))
      return Fail(ctx, job, "could not rasterize the triangles");
    // The order matters: this pass makes low obstacles such as kerbs walkable again, and the ledge
    // filter after it must have the last word on spans beside a drop.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
      return Fail(ctx, job, "could not build the compact field");
    // Nothing solid was found in the tile, which is a success without data; the same holds for the
    // empty contour and polygon results below.
    if (chf->spanCount == 0) return true;
    // Pulls the floor back from walls and edges by the agent's radius, so the agent's centre may
    // go right up to a polygon's border.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
      return Fail(ctx, job, "could not erode the walkable area");
    // The regions are grown from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(ctx, job, "could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
      return Fail(ctx, job, "could not build regions");

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
      return Fail(ctx, job, "could not trace contours");
    if (cset->nconts == 0) return true;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
      return Fail(ctx, job, "could not build polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return Fail(ctx, job, "could not build the detail mesh");
    if (pmesh->npolys == 0) return true;
    // Detour keeps vertex indices in 16 bits.
    if (pmesh->nverts >= 0xffff) return Fail(ctx, job, "too many vertices in one tile (use a smaller tileSize)");

    for (int i = 0; i < pmesh->npolys; ++i)
      pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in metres, unlike the cell counts given to Recast.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = job.tx;
    // Detour's second tile coordinate runs along world z.
    params.tileY = job.tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Undoes the half cell from above. With 0.2 m cells and the lowest point at 0, a floor at 0.4
    // lies 2.5 cells above -0.1, so its surface lands at the top of three cells, 0.5; lowering the
    // base by 0.1 brings it back to 0.4.
    params.bmin[1] -= halfCell;
    params.bmax[1] -= halfCell;
    // Recast lifts detail vertices one cell above the polygons they refine; they go back down with the rest.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= halfCell + cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches, such as those for the nearest polygon, skip groups of polygons
    // outside the box.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &job.data, &job.dataSize))
      return Fail(ctx, job, "Detour refused the tile's polygons");
    job.polygons = pmesh->npolys;
    return true;
  }

 private:
  static bool Fail(BakeContext& ctx, const TileJob& job, const char* what) {
    ctx.errors.push_back(fmt::format("tile {},{}: {}", job.tx, job.tz, what));
    return false;
  }

  const TriangleSoup& soup_;
  const std::vector<unsigned char>& areas_;
  const NavMeshSettings& settings_;
  RecastGrid grid_;
  Vector3 origin_;
  float top_;
  float tileWorld_;
};

// Returns the first problem found, or an empty string. Bake runs it before anything indexes the
// vertices or derives a grid from them, as NaN or infinite points would spoil the bounds.
std::string CheckSoup(const TriangleSoup& soup) {
  for (size_t i = 0; i < soup.vertices.size(); ++i) {
    const Vector3& v = soup.vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return fmt::format("vertex {} is not a finite point", i);
  }
  for (size_t t = 0; t < soup.triangles.size(); ++t)
    for (int index : soup.triangles[t])
      if (index < 0 || size_t(index) >= soup.vertices.size())
        return fmt::format("triangle {} names vertex {} of {}", t, index, soup.vertices.size());
  return {};
}

// The soup's indices are checked once by CheckSoup, so past it they are valid and not negative.
const Vector3& VertexAt(const TriangleSoup& soup, int index) { return soup.vertices[static_cast<size_t>(index)]; }

// A valid mesh with one unused tile slot. Bake returns it when there is no floor, so callers can
// query the result as usual and null is left to mean failure.
dtNavMesh* EmptyMesh() {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  params.tileWidth = params.tileHeight = 1;
  params.maxTiles = 1;
  params.maxPolys = 1;
  mesh->init(&params);
  return mesh;
}

}  // namespace

// Returns null on failure, with the reason in error when the caller passed one. Geometry without
// walkable floor is not a failure and gives an empty mesh.
std::unique_ptr<NavMesh> NavMeshBaker::Bake(const TriangleSoup& soup, std::string* error) const {
  auto failWith = [&](std::string why) -> std::unique_ptr<NavMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (std::string why = settings_.Check(); !why.empty()) return failWith("settings: " + why);
  if (std::string why = CheckSoup(soup); !why.empty()) return failWith("geometry: " + why);
  // Has to come before the code below, which takes the address of the first vertex and the first
  // triangle.
  if (soup.triangles.empty()) return std::make_unique<NavMesh>(EmptyMesh(), settings_);

  const int nt = int(soup.triangles.size());
  std::vector<unsigned char> areas(soup.triangles.size(), 0);
  {
    BakeContext ctx;
    // Sets the area of triangles no steeper than agentMaxSlope; the rest keep 0, which Recast
    // treats as not walkable.
    rcMarkWalkableTriangles(&ctx, settings_.agentMaxSlope, &soup.vertices[0].x, int(soup.vertices.size()),
                            soup.triangles[0].data(), nt, areas.data());
  }
  // Only vertices used by a triangle count, so a stray point cannot stretch the grid.
  Vector3 lo(INFINITY), hi(-INFINITY);
  for (const auto& tri : soup.triangles)
    for (int index : tri) {
      lo = glm::min(lo, VertexAt(soup, index));
      hi = glm::max(hi, VertexAt(soup, index));
    }

  const RecastGrid grid = GridOf(settings_);
  const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
  // Counted as doubles first: geometry far apart must fail the check, not overflow an int.
  const double spanX = std::max(1.0, double(std::ceil((hi.x - lo.x) / tileWorld)));
  // At least one tile, since a wall lying exactly along an axis has no extent across it. With 12.8
  // m tiles, 30 m need ceil(2.34) = 3.
  const double spanZ = std::max(1.0, double(std::ceil((hi.z - lo.z) / tileWorld)));
  // Passing this check caps the grid at 2^22 tiles, so the conversions to int that follow cannot
  // overflow.
  if (spanX * spanZ > double(int64_t(1) << kIdBits))
    return failWith(fmt::format("the geometry spans {} x {} tiles; raise tileSize or cellSize", spanX, spanZ));
  const int tilesX = int(spanX), tilesZ = int(spanZ);

  // Each triangle goes to every tile its box (widened by the tile border) overlaps.
  // x and z stay within the grid, both at least 0.
  auto tileIndex = [tilesX](int x, int z) { return size_t(z) * size_t(tilesX) + size_t(x); };
  std::vector<TileJob> grid2d(size_t(tilesX) * size_t(tilesZ));
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      grid2d[tileIndex(x, z)].tx = x;
      grid2d[tileIndex(x, z)].tz = z;
    }
  const float border = static_cast<float>(grid.borderSize) * grid.cs;
  std::vector<char> tileHasFloor(grid2d.size(), 0);
  for (size_t t = 0; t < soup.triangles.size(); ++t) {
    const auto& tri = soup.triangles[t];
    Vector3 a = VertexAt(soup, tri[0]), b = VertexAt(soup, tri[1]), c = VertexAt(soup, tri[2]);
    // Distances run from the grid's corner. With 12.8 m tiles and a 1.2 m border, a triangle from
    // x 12 to 12.5 widens to 10.8 to 13.7 and goes to tiles 0 and 1.
    float minX = std::min({a.x, b.x, c.x}) - border - lo.x, maxX = std::max({a.x, b.x, c.x}) + border - lo.x;
    float minZ = std::min({a.z, b.z, c.z}) - border - lo.z, maxZ = std::max({a.z, b.z, c.z}) + border - lo.z;
    // The border can push an index to -1 or past the last tile, hence the clamping.
    int x0 = std::clamp(int(std::floor(minX / tileWorld)), 0, tilesX - 1);
    int x1 = std::clamp(int(std::floor(maxX / tileWorld)), 0, tilesX - 1);
    int z0 = std::clamp(int(std::floor(minZ / tileWorld)), 0, tilesZ - 1);
    int z1 = std::clamp(int(std::floor(maxZ / tileWorld)), 0, tilesZ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        size_t i = tileIndex(x, z);
        grid2d[i].triangles.push_back(t);
        // Steep triangles are still listed above, because they act as walls in the tile; they just
        // don't make it worth building.
        if (areas[t]) tileHasFloor[i] = 1;
      }
  }
  // A tile with no walkable triangle near it cannot hold polygons.
  std::vector<TileJob*> jobs;
  // Jobs point into grid2d, which must not be resized from here on.
  for (size_t i = 0; i < grid2d.size(); ++i)
    if (tileHasFloor[i]) jobs.push_back(&grid2d[i]);

  TileBuilder builder(soup, areas, settings_, lo, hi, tileWorld);
  // hardware_concurrency may report 0 when it cannot tell.
  size_t workers = threads_ > 0 ? size_t(threads_) : std::max(1u, std::thread::hardware_concurrency());
  // No more workers than jobs, but still one when there are no jobs, which also keeps the clamp's
  // range valid.
  workers = std::clamp(workers, size_t(1), std::max(size_t(1), jobs.size()));
  std::vector<BakeContext> contexts(workers);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&](size_t w) {
    // The atomic increment hands each tile to exactly one worker. After a failure no new tile is
    // started, though tiles already under way run to their end.
    for (size_t i = next++; i < jobs.size() && !failed; i = next++)
      if (!builder.Build(*jobs[i], contexts[w])) failed = true;
  };
  if (workers == 1) {
    work(0);
  } else {
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w) pool.emplace_back(work, w);
    // Job data and error lists are read only after every worker has been joined.
    for (auto& th : pool) th.join();
  }
  // Clears each pointer it frees and skips null ones, so data already handed to the mesh is left
  // alone.
  auto freeAll = [&] {
    for (TileJob* j : jobs)
      if (j->data) dtFree(j->data), j->data = nullptr;
  };
  if (failed) {
    std::string why = "Recast failed";
    for (auto& c : contexts)
      for (auto& e : c.errors) why += "; " + e;
    freeAll();
    return failWith(why);
  }

  int built = 0, maxPolys = 1;
  for (TileJob* j : jobs)
    if (j->data) {
      ++built;
      maxPolys = std::max(maxPolys, j->polygons);
    }
  if (built == 0) return std::make_unique<NavMesh>(EmptyMesh(), settings_);
  // Both counts round up to powers of two, as ids hold them in whole bits: 5 tiles take 8 slots or
  // 3 bits, 300 polygons take 512 or 9 bits, together 12 of the 22.
  int tileBits = int(dtIlog2(dtNextPow2(unsigned(built))));
  int polyBits = int(dtIlog2(dtNextPow2(unsigned(maxPolys))));
  if (tileBits + polyBits > kIdBits) {
    freeAll();
    return failWith(fmt::format("{} tiles of up to {} polygons do not fit Detour's 32-bit ids; raise cellSize",
                                built, maxPolys));
  }
  dtNavMeshParams params{};
  // The same corner the tiles were laid out from; Detour uses it to work out which tile a point
  // falls in.
  params.orig[0] = lo.x;
  params.orig[1] = lo.y;
  params.orig[2] = lo.z;
  params.tileWidth = params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    // Accepts null, so it serves both a failed allocation and a failed init.
    dtFreeNavMesh(mesh);
    freeAll();
    return failWith("Detour could not make the mesh");
  }
  for (TileJob* j : jobs) {
    if (!j->data) continue;
    // DT_TILE_FREE_DATA makes the mesh free the data, but only once the tile is accepted. On a
    // refusal, freeing the mesh releases the tiles added so far and freeAll releases this one and
    // those still waiting.
    if (dtStatusFailed(mesh->addTile(j->data, j->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFreeNavMesh(mesh);
      freeAll();
      return failWith(fmt::format("Detour refused tile {},{}", j->tx, j->tz));
    }
    j->data = nullptr;  // the mesh frees it now
  }
  // NavMesh takes the mesh over and frees it in its destructor.
  return std::make_unique<NavMesh>(mesh, settings_);
}

}  // namespace engine
