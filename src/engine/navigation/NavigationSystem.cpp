/*
 * Turns scene triangles into a navigation mesh and moves the agents over it with a DetourCrowd. A
 * scene load, a first query or the first frame with agents leads to Bake, which hashes the
 * triangles and settings and keeps the current mesh, loads a cached one or runs the baker. A new
 * mesh always brings a new crowd, because the crowd points into the mesh. Each frame, agents
 * without a slot join, moved ones rejoin, queued destinations are submitted, the crowd steps, and
 * the results are copied back to agents and transforms. An agent's crowdIndex_ ties it to its
 * slot; -1 means it has none.
 */
#include "navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "navigation/NavMesh.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavMeshBaker.h"
#include "navigation/NavMeshCache.h"
#include "scene/SceneManager.h"

namespace engine {
namespace {

// Slots in the first crowd. Join doubles the number when the crowd is full (128, 256, 512), and
// Install never goes below the size already reached.
constexpr int kFirstCapacity = 128;
// The crowd's neighbour grid and placement box are sized for this; agent radii are clamped to it.
constexpr float kMaxAgentRadius = 2.0f;
// How far from the mesh an object may stand and still join or be warped.
constexpr float kJoinReach = 2.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// 64-bit FNV-1a: XOR with the byte, then multiply by the FNV prime, wrapping modulo 2^64. The
// running hash comes in as h, so calls chain over several buffers.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Hashes raw bytes, so the same triangles in another order give another key and a new bake.
// NavMeshSettings holds only 4-byte floats and ints; a member of another size could add padding,
// whose bytes are not fixed, and equal settings might then hash differently.
uint64_t KeyOf(const TriangleSoup& soup, const NavMeshSettings& settings) {
  static_assert(std::is_trivially_copyable_v<NavMeshSettings>);
  uint64_t h = 14695981039346656037ull;
  h = Fnv(h, &settings, sizeof settings);
  size_t nv = soup.vertices.size(), nt = soup.triangles.size();
  h = Fnv(h, &nv, sizeof nv);
  // Both counts go in ahead of the arrays, so the same bytes divided differently between vertices
  // and triangles do not give the same input.
  h = Fnv(h, &nt, sizeof nt);
  if (nv) h = Fnv(h, soup.vertices.data(), nv * sizeof(Vector3));
  if (nt) h = Fnv(h, soup.triangles.data(), nt * sizeof(soup.triangles[0]));
  return h;
}

// Fills avoidance slots 0 to 3, from cheapest to finest. Each slot starts as a copy of slot 0,
// which the first pass has already changed; this works because every field set here is set at
// every level. A field changed for level 0 alone would carry over into the other three.
void SetAvoidanceLevels(dtCrowd& crowd) {
  // Adaptive sampling from coarse to fine: divisions, rings, depth.
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof p);
    p.velBias = 0.5f;
    p.adaptiveDivs = levels[i][0];
    p.adaptiveRings = levels[i][1];
    p.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

// Avoidance treats the mesh border as a wall a radius thick, but the mesh is already shrunk by the
// radius: near its destination an agent walks straight in, or it would stall short of points by walls.
float ApproachDistance(const NavMeshAgent& a) {
  // With radius 0.5 and stoppingDistance 0 this is max(2, 2) + 0 = 2 m; with radius 1 and
  // stoppingDistance 1.5 it is 4 + 1.5 = 5.5 m.
  return std::max(2.0f, 4 * a.radius) + std::max(a.stoppingDistance, 0.0f);
}

// Translates the agent's public fields into Detour's, pulling out-of-range values back into range
// without changing the agent itself.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool halted, bool approaching) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  // A top speed of zero halts the agent by its own deceleration while it keeps its slot, target
  // and path, so it can move on without planning again.
  p.maxSpeed = halted ? 0.0f : std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Zero leaves avoidance off; 1 to 4 select slots 0 to 3 of SetAvoidanceLevels, so 3 uses slot 2,
  // and higher values stay at slot 3.
  int quality = approaching ? 0 : int(a.obstacleAvoidanceType);
  if (quality > 0) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = (unsigned char)std::min(quality - 1, 3);
  }
  return p;
}

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world), source_(CollectWalkableGeometry) {
  // The callback captures this, so its handle is kept and the destructor must remove it.
  sceneListener_ = SceneManager::Of(world).AddSceneLoaded([this](const std::string&) {
    tried_ = false;
    Bake();
  });
}

NavigationSystem::~NavigationSystem() {
  // The scene manager was made before this system, so it is still there.
  if (auto* scenes = world_.FindSystem<SceneManager>()) scenes->RemoveSceneLoaded(sceneListener_);
  // Agents can outlive this system, so none may keep an index into the crowd about to be freed.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  DropCrowd();
}

NavigationSystem& NavigationSystem::Of(World& world) { return world.System<NavigationSystem>(); }

uint64_t NavigationSystem::GeometryKey(const TriangleSoup& soup, const NavMeshSettings& settings) {
  return KeyOf(soup, settings);
}

void NavigationSystem::SetGeometrySource(GeometrySource source) {
  // An empty function brings the default source back; calling an empty std::function in Bake would
  // throw.
  source_ = source ? std::move(source) : GeometrySource(CollectWalkableGeometry);
}

bool NavigationSystem::Bake() { return Bake(source_(world_)); }

bool NavigationSystem::Bake(const TriangleSoup& soup) {
  // Set before the work, so a failed bake is not repeated every frame by OnAfterUpdate or on every
  // query. Only another scene load or an explicit Bake tries again.
  tried_ = true;
  uint64_t key = GeometryKey(soup, settings_);
  // The mesh is tested as well as the key, since the 0 that meshKey_ holds without a mesh is also
  // a possible hash.
  if (!mesh_ || key != meshKey_) {
    std::unique_ptr<NavMesh> mesh = BakeOrLoad(soup, key);
    if (!mesh) {
      // Agents keep no crowd on a mesh that no longer matches the scene.
      for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
      DropCrowd();
      mesh_.reset();
      meshKey_ = 0;
      return false;
    }
    Install(std::move(mesh), key);
  }
  // After Install every index is -1, so all agents try to join; when the mesh was kept, only those
  // still outside the crowd do.
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ < 0) TryJoin(*a);
  return true;
}

// Tries the cache first, then the baker. Without a cache folder or an active scene name, file
// stays empty and both reading and writing are skipped.
std::unique_ptr<NavMesh> NavigationSystem::BakeOrLoad(const TriangleSoup& soup, uint64_t key) {
  std::string file;
  const std::string& scene = SceneManager::Of(world_).activeSceneName();
  if (!cacheFolder_.empty() && !scene.empty()) file = cacheFolder_ + "/" + scene + ".navmesh";
  if (!file.empty()) {
    std::string why;
    if (auto cached = NavMeshCache::Load(file, key, settings_, &why)) {
      ++cacheLoads_;
      return cached;
    }
    if (!why.empty()) Log::Warningf("Navigation cache {}; baking again", why);
  }
  auto started = std::chrono::steady_clock::now();
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMeshBaker(settings_).Bake(soup, &error);
  // Counted before the result is checked, so failed bakes count too.
  ++bakeCount_;
  if (!mesh) {
    Log::Errorf("Navigation mesh not baked: {}", error);
    return nullptr;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Infof("Navigation mesh baked from {} triangles: {} tiles, {} polygons in {:.1f} ms", soup.triangles.size(),
             mesh->tileCount(), mesh->polygonCount(), ms);
  // A failed save costs only a warning: the mesh is good for this run and is returned anyway.
  if (!file.empty() && !NavMeshCache::Save(*mesh, key, file, &error))
    Log::Warningf("Navigation mesh not cached: {}", error);
  return mesh;
}

void NavigationSystem::Install(std::unique_ptr<NavMesh> mesh, uint64_t key) {
  // The crowd holds the old mesh: it goes first, and every agent joins the new one at its transform.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  DropCrowd();
  mesh_ = std::move(mesh);
  meshKey_ = key;
  // Needs mesh_ in place, because the crowd is initialised on its Detour mesh.
  MakeCrowd(std::max(capacity_, kFirstCapacity));
}

const NavMesh* NavigationSystem::navMesh() {
  if (!tried_) Bake();
  return mesh_.get();
}

// Leaves the agents' crowdIndex_ alone: callers set them to -1 first, or they would point into a
// freed crowd.
void NavigationSystem::DropCrowd() {
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
}

// Replaces the crowd with an empty one; agents have to join again. On failure crowd_ stays null:
// path queries still work on the mesh, but no agent can join.
void NavigationSystem::MakeCrowd(int capacity) {
  DropCrowd();
  crowd_ = dtAllocCrowd();
  capacity_ = capacity;
  if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, &mesh_->detour())) {
    Log::Errorf("Navigation crowd of {} agents could not be made", capacity);
    DropCrowd();
    return;
  }
  // Detour's init fills the avoidance slots with its own presets, so ours are written after each
  // one.
  SetAvoidanceLevels(*crowd_);
}

int NavigationSystem::crowdSize() const {
  int n = 0;
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) ++n;
  return n;
}

// Needs a mesh. For bounds (0,0,0) to (30,0,40) the diagonal is 50; a point 100 m from the centre
// gets 50 + 100 + 1 = 151 m, while no part of the box is more than 100 + 25 m away.
float NavigationSystem::SearchReach(Vector3 point) const {
  // Far enough to reach the mesh from anywhere: a destination off it stands for its nearest point.
  Vector3 lo = mesh_->boundsMin(), hi = mesh_->boundsMax();
  return glm::length(hi - lo) + math::Distance(point, 0.5f * (lo + hi)) + 1.0f;
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Enter(NavMeshAgent& agent) {
  // Listing an agent twice would process it twice a frame. It gets its crowd slot later, in the
  // next OnAfterUpdate or Bake.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  std::erase(agents_, &agent);
}

void NavigationSystem::OnComponentRemoved(Component& component) {
  // The address is looked up before the cast: agents_ holds only NavMeshAgents, so a match proves
  // the type.
  if (std::find(agents_.begin(), agents_.end(), &component) != agents_.end())
    Leave(static_cast<NavMeshAgent&>(component));
}

// Keeps the wanted destination, so that a later Join can ask for it again.
void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.velocity_ = Vector3(0);
}

// Puts the agent in a slot at the given mesh point, growing the crowd if needed. snapTransform is
// false where the transform is already in place or must not be touched.
bool NavigationSystem::Join(NavMeshAgent& agent, Vector3 at, bool snapTransform) {
  dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped || agent.braking_, false);
  int index = crowd_->addAgent(&at.x, &params);
  if (index < 0) {
    // Full: a crowd twice the size takes every member at the point it stands on.
    std::vector<std::pair<NavMeshAgent*, Vector3>> members;
    // The positions are copied out now because MakeCrowd frees the old crowd.
    for (NavMeshAgent* a : agents_)
      if (a->crowdIndex_ >= 0) members.emplace_back(a, V(crowd_->getAgent(a->crowdIndex_)->npos));
    for (auto& [a, p] : members) a->crowdIndex_ = -1;
    MakeCrowd(capacity_ * 2);
    if (!crowd_) return false;
    // These calls do not grow the crowd again: 128 members fit into 256 slots, leaving room for
    // the agent that did not fit.
    for (auto& [a, p] : members) Join(*a, p, false);
    index = crowd_->addAgent(&at.x, &params);
    if (index < 0) return false;
  }
  agent.crowdIndex_ = index;
  agent.velocity_ = Vector3(0);
  // Forced, because the remembered applied values belong to an earlier slot. It uses crowdIndex_,
  // which must be set by now.
  ApplyParameters(agent, true);
  if (snapTransform) {
    Transform& t = agent.transform();
    t.SetPosition(at + Vector3(0, agent.baseOffset, 0));
  }
  Written(agent);
  // A new slot has no target, so a destination still wanted is queued again; Submit then sees no
  // live target and does not skip it as a repeat.
  if (agent.wantsDestination_) agent.requestQueued_ = true;
  return true;
}

// Remembers the transform as this system left it, so OnAfterUpdate can tell a move by other code
// from its own. It must follow each SetPosition made here.
void NavigationSystem::Written(NavMeshAgent& agent) {
  agent.writtenVersion_ = agent.transform().version();
  agent.writtenPosition_ = agent.transform().position();
}

void NavigationSystem::TryJoin(NavMeshAgent& agent) {
  if (!mesh_ || !crowd_) return;
  Transform& t = agent.transform();
  uint64_t version = t.version();
  // The mesh point lies baseOffset below the transform: at height 1.5 with baseOffset 1, the
  // search starts at 0.5.
  Vector3 feet = t.position() - Vector3(0, agent.baseOffset, 0);
  Vector3 at(0);
  if (!mesh_->NearestPolygon(feet, kJoinReach, &at)) {
    if (agent.warnedVersion_ != version) {
      agent.warnedVersion_ = version;  // once per place the object is put
      if (mesh_->empty())
        Log::Errorf("NavMeshAgent on '{}': the scene has no walkable geometry to bake a navigation mesh from",
                    agent.gameObject().path());
      else
        Log::Warningf("NavMeshAgent on '{}' is not within {} m of the navigation mesh (at {}, {}, {})",
                      agent.gameObject().path(), kJoinReach, feet.x, feet.y, feet.z);
    }
    return;
  }
  Join(agent, at, true);
}

// Sends parameters to the crowd only when a value has changed since the last time. The agent must
// have a slot.
void NavigationSystem::ApplyParameters(NavMeshAgent& a, bool force) {
  bool halted = a.isStopped || a.braking_;
  bool approaching = a.hasPath_ && a.remaining_ <= ApproachDistance(a);
  float speed = halted ? 0.0f : a.speed;
  // -2 records the approach, so that crossing ApproachDistance shows up as a change and avoidance
  // is switched.
  int avoidance = approaching ? -2 : int(a.obstacleAvoidanceType);
  if (!force && speed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ && a.radius == a.appliedRadius_ &&
      a.height == a.appliedHeight_ && avoidance == a.appliedAvoidance_)
    return;
  dtCrowdAgentParams params = ParamsOf(a, halted, approaching);
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
  a.appliedSpeed_ = speed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  a.appliedAvoidance_ = avoidance;
}

void NavigationSystem::Submit(NavMeshAgent& agent) {
  agent.requestQueued_ = false;
  // Game code often asks for the same point every frame: planning again would only cost.
  unsigned char state = crowd_->getAgent(agent.crowdIndex_)->targetState;
  bool live = state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED &&
              state != DT_CROWDAGENT_TARGET_VELOCITY;
  // Compared with the last submitted point, not with destination_, which was moved onto the mesh
  // and may lie far from the request. Small steps add up: 4 mm a frame is skipped at 4 and 8 mm
  // and submitted at 12 mm.
  if (live && glm::length(agent.requested_ - agent.submitted_) < 0.01f) return;
  agent.braking_ = false;
  agent.submitted_ = agent.requested_;
  Vector3 at(0);
  dtPolyRef ref = mesh_->NearestPolygon(agent.requested_, SearchReach(agent.requested_), &at);
  if (!ref || !crowd_->requestMoveTarget(agent.crowdIndex_, ref, &at.x)) {
    agent.wantsDestination_ = false;
    agent.hasPath_ = false;
    agent.pathPending_ = false;
    agent.pathStatus_ = NavMeshPathStatus::Invalid;
    agent.remaining_ = kInfinity;
    // Clears the previous target too, so the agent does not walk on to the old destination.
    crowd_->resetMoveTarget(agent.crowdIndex_);
    return;
  }
  agent.destination_ = at;
  // The request is only queued here; planning happens in the crowd's update, and ReadBack clears
  // the flag once the target is valid.
  agent.pathPending_ = true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 point) {
  // Called for its effect: it bakes if nothing was tried since the last scene load.
  navMesh();
  if (!mesh_) return false;
  Vector3 at(0);
  if (!mesh_->NearestPolygon(point, kJoinReach, &at)) return false;
  // Nothing is changed before the point is found, so a false return leaves the agent as it was.
  // The path is reset before Join, which would otherwise queue the old destination again.
  ResetPath(agent);
  RemoveFromCrowd(agent);
  agent.transform().SetPosition(at + Vector3(0, agent.baseOffset, 0));
  Written(agent);
  // An agent that is not switched on is only moved; it joins from its new place later.
  if (crowd_ && std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) Join(agent, at, false);
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.wantsDestination_ = false;
  agent.requestQueued_ = false;
  agent.braking_ = false;
  agent.hasPath_ = false;
  agent.pathPending_ = false;
  agent.pathStatus_ = NavMeshPathStatus::Invalid;
  agent.remaining_ = 0;
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

// ---------------------------------------------------------------- frame

void NavigationSystem::OnAfterUpdate() {
  if (agents_.empty()) return;
  if (!tried_) Bake();
  if (!mesh_ || !crowd_) return;
  const float dt = float(world_.clock().deltaTime);

  // Joins, teleports and requests of this frame; the list is stable here (no game code runs).
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.crowdIndex_ < 0) {
      TryJoin(a);
      if (a.crowdIndex_ < 0) continue;
    } else if (a.transform().version() != a.writtenVersion_) {
      // The version also changes on turning or scaling, so the position decides; up to 0.1 mm
      // counts as unmoved.
      if (math::Distance(a.transform().position(), a.writtenPosition_) > 1e-4f) {
        // Someone moved the object: the agent goes where it was put, keeping its destination.
        RemoveFromCrowd(a);
        TryJoin(a);
        if (a.crowdIndex_ < 0) continue;
      } else {
        Written(a);  // turned or scaled only: nothing for the crowd
      }
    }
    // Comes before ApplyParameters because a new destination ends braking, and the restored speed
    // should reach the crowd before this frame's update.
    if (a.requestQueued_) Submit(a);
    ApplyParameters(a, false);
  }
  // At zero game time the crowd stands still, though joins and requests above are still handled.
  if (dt > 0) crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) ReadBack(*a, dt);
}

// Copies the crowd's result into the agent and, when time passed, its transform, then refreshes
// the path state and decides on braking.
void NavigationSystem::ReadBack(NavMeshAgent& a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  Vector3 pos = V(ag->npos);
  a.velocity_ = V(ag->vel);
  if (dt > 0) {
    Transform& t = a.transform();
    t.SetPosition(pos + Vector3(0, a.baseOffset, 0));
    // Heading comes from horizontal motion only, so slopes do not tilt the agent; at 0.05 m/s or
    // less the direction is too unsteady to turn by.
    Vector3 flat(a.velocity_.x, 0, a.velocity_.z);
    if (a.updateRotation && glm::length(flat) > 0.05f)
      t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), std::max(a.angularSpeed, 0.0f) * dt));
    Written(a);
  }

  if (!a.wantsDestination_) {
    a.hasPath_ = a.pathPending_ = false;
    a.remaining_ = 0;
    return;
  }
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
      a.hasPath_ = true;
      a.pathPending_ = false;
      a.pathStatus_ = ag->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
      // Sums the legs from the agent through the known corners: from (0,0,0) via (3,0,0) to
      // (3,0,4) is 3 + 4 = 7 m. If that last corner is not the end and the target is (3,0,10),
      // another 6 m makes 13.
      float d = 0;
      Vector3 prev = pos;
      for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c = V(&ag->cornerVerts[i * 3]);
        d += math::Distance(prev, c);
        prev = c;
      }
      // The corners cover only the next few turns; the rest is at least the straight line.
      if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += math::Distance(prev, V(ag->corridor.getTarget()));
      a.remaining_ = d;
      break;
    }
    case DT_CROWDAGENT_TARGET_FAILED:
      a.hasPath_ = a.pathPending_ = false;
      a.pathStatus_ = NavMeshPathStatus::Invalid;
      a.remaining_ = kInfinity;
      return;
    default:  // being planned, or planned again after the mesh under it changed
      a.pathPending_ = true;
      // Until a first path exists, infinity keeps the agent from reading as arrived; during
      // replanning the last known distance stands.
      if (!a.hasPath_) a.remaining_ = kInfinity;
      return;
  }

  // Brake in time to stand still just inside stoppingDistance (so that remainingDistance <=
  // stoppingDistance reads as arrived); move on again only if pushed well away. The slack also ends the
  // last centimetres to a point, which the crowd's own slowing would make endless.
  constexpr float kSlack = 0.05f;
  float v = glm::length(Vector3(a.velocity_.x, 0, a.velocity_.z));
  // Stopping distance v²/2a: at 3.5 m/s and acceleration 8 it is 12.25 / 16 = 0.77 m. Zero
  // acceleration is caught before the division.
  float brake = a.acceleration > 0 ? v * v / (2 * a.acceleration) : 0;
  float stop = std::max(a.stoppingDistance, 0.0f);
  // With stoppingDistance 1 and the 0.77 m above, braking starts at 1 + 0.77 - 0.05 = 1.72 m. It
  // ends only beyond a wider limit, 1.5 m for radius 0.5, and when nearly still; that gap keeps
  // the agent from flickering between stopping and starting.
  if (!a.braking_ && a.remaining_ <= std::max(stop + brake - kSlack, kSlack)) a.braking_ = true;
  else if (a.braking_ && a.remaining_ > stop + std::max(a.radius, 0.25f) && v < 0.1f) a.braking_ = false;
  ApplyParameters(a, false);
}

// ---------------------------------------------------------------- queries

NavMeshPath NavigationSystem::FindPath(Vector3 from, Vector3 to) {
  // Like the two queries below, this may bake first; without a mesh the default result already
  // means Invalid, or no hit.
  const NavMesh* mesh = navMesh();
  return mesh ? mesh->FindPath(from, to) : NavMeshPath{};
}

NavMeshHit NavigationSystem::SamplePosition(Vector3 point, float maxDistance) {
  const NavMesh* mesh = navMesh();
  return mesh ? mesh->SamplePosition(point, maxDistance) : NavMeshHit{};
}

NavMeshHit NavigationSystem::Raycast(Vector3 from, Vector3 to) {
  const NavMesh* mesh = navMesh();
  return mesh ? mesh->Raycast(from, to) : NavMeshHit{};
}

}  // namespace engine
