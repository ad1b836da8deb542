// Cost of navigation at level scale. Baking: a 200 m x 200 m level with 50 box obstacles, on every
// core and on one, and a chapter of five such levels side by side (1 km), against reading the
// chapter's mesh from its cache file; a reload whose colliders did not change only hashes them.
// Walking: one frame of 100 agents crossing the level, through the World (crowd update, requests,
// transform writes) against a bare dtCrowd update of the same agents on the same mesh. DetourCrowd's
// own guide is about 25 agents per 0.5 ms, i.e. 20 us an agent.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/World.h"
#include "navigation/NavMesh.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavMeshBaker.h"
#include "navigation/NavMeshCache.h"
#include "navigation/NavigationSystem.h"

using namespace engine;

namespace {

constexpr int kAgents = 100;
constexpr double kFrame = 1.0 / 60;

void Quad(TriangleSoup& s, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  int base = int(s.vertices.size());
  for (Vector3 v : {a, b, c, d}) s.vertices.push_back(v);
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) {
    s.triangles.push_back({base, base + 2, base + 1});
    s.triangles.push_back({base, base + 3, base + 2});
  } else {
    s.triangles.push_back({base, base + 1, base + 2});
    s.triangles.push_back({base, base + 2, base + 3});
  }
}

void Box(TriangleSoup& s, Vector3 lo, Vector3 hi) {
  Vector3 c[8];
  for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  Quad(s, c[2], c[6], c[7], c[3], {0, 1, 0});
  Quad(s, c[0], c[1], c[5], c[4], {0, -1, 0});
  Quad(s, c[0], c[4], c[6], c[2], {-1, 0, 0});
  Quad(s, c[1], c[3], c[7], c[5], {1, 0, 0});
  Quad(s, c[0], c[2], c[3], c[1], {0, 0, -1});
  Quad(s, c[4], c[5], c[7], c[6], {0, 0, 1});
}

// A 200 m square floor slab with 50 boxes of 2 to 8 m and 1 to 4 m high, the same every run.
void AddLevel(TriangleSoup& s, float x0, unsigned seed) {
  Box(s, {x0, -1, 0}, {x0 + 200, 0, 200});
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> at(10, 190), size(2, 8), high(1, 4);
  for (int i = 0; i < 50; ++i) {
    Vector3 lo(x0 + at(rng), 0, at(rng));
    Box(s, lo, lo + Vector3(size(rng), high(rng), size(rng)));
  }
}

TriangleSoup Level() {
  TriangleSoup s;
  AddLevel(s, 0, 7);
  return s;
}

TriangleSoup Chapter() {
  TriangleSoup s;
  for (unsigned i = 0; i < 5; ++i) AddLevel(s, static_cast<float>(i) * 210.0f, 7 + i);
  return s;
}

void BM_BakeLevel(benchmark::State& state) {
  TriangleSoup soup = Level();
  NavMeshBaker baker;
  baker.SetThreads(int(state.range(0)));
  int tiles = 0;
  for (auto _ : state) {
    auto mesh = baker.Bake(soup);
    tiles = mesh->tileCount();
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BakeLevel)->ArgName("threads")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BakeChapter(benchmark::State& state) {
  TriangleSoup soup = Chapter();
  NavMeshBaker baker;
  for (auto _ : state) benchmark::DoNotOptimize(baker.Bake(soup).get());
}
BENCHMARK(BM_BakeChapter)->UseRealTime()->Unit(benchmark::kMillisecond);

// What a first load of an unchanged chapter costs with the mesh kept beside the scene: reading it.
void BM_LoadCachedChapter(benchmark::State& state) {
  TriangleSoup soup = Chapter();
  auto mesh = NavMeshBaker().Bake(soup);
  std::string file = (std::filesystem::temp_directory_path() / "trevanix-navigation-bench.navmesh").string();
  if (!NavMeshCache::Save(*mesh, 42, file)) state.SkipWithError("cannot write the cache file");
  for (auto _ : state) {
    auto loaded = NavMeshCache::Load(file, 42, mesh->settings());
    if (!loaded) state.SkipWithError("cache file not read");
    benchmark::DoNotOptimize(loaded.get());
  }
  std::error_code ec;
  state.counters["bytes"] = double(std::filesystem::file_size(file, ec));
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_LoadCachedChapter)->Unit(benchmark::kMillisecond);

// What a reload of the same chapter costs the navigation: hashing the colliders' triangles.
void BM_RebakeUnchangedChapter(benchmark::State& state) {
  World w;
  TriangleSoup soup = Chapter();
  NavigationSystem& nav = NavigationSystem::Of(w);
  nav.Bake(soup);
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake(soup));
  if (nav.bakeCount() != 1) state.SkipWithError("the unchanged chapter was baked again");
}
BENCHMARK(BM_RebakeUnchangedChapter)->Unit(benchmark::kMillisecond);

std::vector<Vector3> Points(const NavMesh& mesh, int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> at(2, 198);
  std::vector<Vector3> out;
  while (int(out.size()) < n) {
    NavMeshHit hit = mesh.SamplePosition({at(rng), 0, at(rng)}, 1.0f);
    if (hit.hit) out.push_back(hit.position);
  }
  return out;
}

void BM_FindPathAcrossTheLevel(benchmark::State& state) {
  auto mesh = NavMeshBaker().Bake(Level());
  std::vector<Vector3> from = Points(*mesh, 64, 1), to = Points(*mesh, 64, 2);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mesh->FindPath(from[i % 64], to[i % 64]));
    ++i;
  }
}
BENCHMARK(BM_FindPathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void PerAgent(benchmark::State& state) {
  state.counters["per_agent"] = benchmark::Counter(double(state.iterations()) * kAgents,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 100 agents crossing the level to random points, each sent on as it arrives: one World frame.
void BM_WorldFrame100Agents(benchmark::State& state) {
  World w;
  NavigationSystem& nav = NavigationSystem::Of(w);
  nav.Bake(Level());
  std::vector<Vector3> starts = Points(*nav.navMesh(), kAgents, 3), goals = Points(*nav.navMesh(), 4 * kAgents, 4);
  std::vector<NavMeshAgent*> agents;
  for (size_t i = 0; i < starts.size(); ++i) {
    GameObject& go = w.CreateObject("Agent");
    go.transform().SetPosition(starts[i]);
    auto* a = go.AddComponent<NavMeshAgent>();
    a->obstacleAvoidanceType = ObstacleAvoidanceType(state.range(0));
    a->SetDestination(goals[i]);
    agents.push_back(a);
  }
  size_t next = kAgents;
  auto frame = [&] {
    w.Step(kFrame);
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < 0.5f) a->SetDestination(goals[next++ % goals.size()]);
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  PerAgent(state);
  if (nav.crowdSize() != kAgents) state.SkipWithError("not every agent is on the mesh");
}
BENCHMARK(BM_WorldFrame100Agents)
    ->ArgName("avoidance")
    ->Arg(int(ObstacleAvoidanceType::HighQualityObstacleAvoidance))
    ->Arg(int(ObstacleAvoidanceType::LowQualityObstacleAvoidance))
    ->Arg(int(ObstacleAvoidanceType::NoObstacleAvoidance))
    ->Unit(benchmark::kMicrosecond);

// The baseline: the same agents and requests on the same mesh, straight to dtCrowd.
void BM_BareCrowd100Agents(benchmark::State& state) {
  auto mesh = NavMeshBaker().Bake(Level());
  std::vector<Vector3> starts = Points(*mesh, kAgents, 3), goals = Points(*mesh, 4 * kAgents, 4);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 2.0f, &mesh->detour());
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof p);
    p.velBias = 0.5f;
    p.adaptiveDivs = levels[i][0];
    p.adaptiveRings = levels[i][1];
    p.adaptiveDepth = levels[i][2];
    crowd->setObstacleAvoidanceParams(i, &p);
  }
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = 6;
  params.pathOptimizationRange = 15;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  int quality = int(state.range(0));
  if (quality > 0) {
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = (unsigned char)(quality - 1);
  }
  const dtQueryFilter* filter = crowd->getFilter(0);
  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  const float* half = crowd->getQueryHalfExtents();
  auto send = [&](int index, Vector3 goal) {
    dtPolyRef ref = 0;
    float at[3];
    query->findNearestPoly(&goal.x, half, filter, &ref, at);
    crowd->requestMoveTarget(index, ref, at);
  };
  for (size_t i = 0; i < starts.size(); ++i) {
    int index = crowd->addAgent(&starts[i].x, &params);
    send(index, goals[i]);
  }
  size_t next = kAgents;
  auto frame = [&] {
    crowd->update(float(kFrame), nullptr);
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->npos, ag->targetPos) < 0.5f)
        send(i, goals[next++ % goals.size()]);
    }
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  PerAgent(state);
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareCrowd100Agents)
    ->ArgName("avoidance")
    ->Arg(int(ObstacleAvoidanceType::HighQualityObstacleAvoidance))
    ->Arg(int(ObstacleAvoidanceType::LowQualityObstacleAvoidance))
    ->Arg(int(ObstacleAvoidanceType::NoObstacleAvoidance))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
