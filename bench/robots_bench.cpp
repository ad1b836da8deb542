// Cost of a checkpoint group of gun robots fighting the player, one frame of 1/60 s through the World:
// drones closing in and firing single bullets, big robots in their stand-offs firing volleys, with their
// navigation, bullets and contacts; against a baseline in the same run of the same number of bare
// navigation agents with bodies and colliders walking to the player (the cost the robots stand on).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "EngineTypes.h"
#include "combat/BigRobotAI.h"
#include "combat/CombatTypes.h"
#include "combat/DroneAI.h"
#include "core/World.h"
#include "level/LevelTypes.h"
#include "level/RangeDetectorController.h"
#include "navigation/NavMeshAgent.h"
#include "navigation/NavigationSystem.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"
#include "scene/Prefab.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/ShooterTypes.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kPi = 3.14159265f;

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& registry = TypeRegistry::Global();
  RegisterEngineTypes(registry);
  shooter::RegisterShooterTypes(registry);
  level::RegisterLevelTypes(registry);
  combat::RegisterCombatTypes(registry);
}

Prefab BulletTemplate() {
  auto asset = std::make_shared<TemplateAsset>();
  asset->name = "BenchBullet";
  asset->file = "bench";
  asset->root = Json::parse(R"({"name": "BenchBullet", "components": [
    {"type": "SphereCollider", "fields": {"radius": 0.05}},
    {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false, "collisionDetectionMode": "Continuous"}},
    {"type": "CustomBulletController", "fields": {"Damage": 1}}]})");
  return Prefab(asset);
}

/// A 120 m floor with the player at its centre, baked.
void Arena(World& w) {
  GameObject& floor = w.CreateObject("Floor");
  auto* box = floor.AddComponent<BoxCollider>();
  box->center = {0, -0.5f, 0};
  box->size = {120, 1, 120};
  GameObject& player = w.CreateObject("Player");
  player.SetTag("Player");
  auto* capsule = player.AddComponent<CharacterController>();
  capsule->center = {0, 0.9f, 0};
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  player.AddComponent<shooter::CharacterHealth>()->MaxHealth = 1e9f;
  player.AddComponent<shooter::CharacterMotor>()->Gravity = 0;
  NavigationSystem::Of(w).Bake();
}

/// A robot's root on a ring around the player: kinematic body, collider and agent.
GameObject& Body(World& w, const std::string& name, float radius, float angle, NavMeshAgent** agent) {
  GameObject& go = w.CreateObject(name);
  go.transform().SetPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
  auto* body = go.AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = go.AddComponent<BoxCollider>();
  box->center = {0, 0.5f, 0};
  *agent = go.AddComponent<NavMeshAgent>();
  (*agent)->speed = 4;
  (*agent)->acceleration = 40;
  return go;
}

GameObject& Child(World& w, GameObject& parent, const char* name, Vector3 at) {
  GameObject& go = w.CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(at);
  return go;
}

/// drones on a 25 m ring (they close to 10 m and fire) and drones / 2 big robots on a 15 m ring (in stand-offs).
void Robots(World& w, int drones) {
  const Prefab bullet = BulletTemplate();
  GameObject& route = w.CreateObject("Route");
  Child(w, route, "WP0", {40, 0, 40});
  Child(w, route, "WP1", {-40, 0, 40});
  for (int i = 0; i < drones; ++i) {
    NavMeshAgent* agent = nullptr;
    GameObject& go = Body(w, "Drone" + std::to_string(i), 25, 2 * kPi * static_cast<float>(i) / static_cast<float>(drones), &agent);
    GameObject& gun = Child(w, go, "Gun", {0, 1.2f, 0});
    GameObject& muzzle = Child(w, gun, "Muzzle", {0, 0, 1.2f});
    GameObject& flash = Child(w, muzzle, "Flash", {0, 0, 0});
    flash.SetActive(false);
    auto* drone = go.AddComponent<combat::DroneAI>();
    drone->Health = 30;
    drone->Waypoints = &route;
    drone->Guns = &gun;
    drone->BulletInitailizePoints = &muzzle;
    drone->GunMuzzles = &flash;
    drone->BulletTemplate = bullet;
    drone->PlayerAttackDistance = 10;
    drone->BulletWait = 1;
  }
  for (int i = 0; i < drones / 2; ++i) {
    NavMeshAgent* agent = nullptr;
    GameObject& go = Body(w, "Robot" + std::to_string(i), 15, 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(drones / 2), &agent);
    auto* robot = go.AddComponent<combat::BigRobotAI>();
    robot->Health = 50;
    robot->Waypoints = &route;
    robot->BulletTemplate = bullet;
    robot->PlayerDetectDistance = 20;
    for (float side : {-1.0f, 1.0f}) {
      GameObject& gun = Child(w, go, side < 0 ? "GunL" : "GunR", {side, 1.5f, 0});
      GameObject& muzzle = Child(w, gun, "Muzzle", {0, 0, 1.2f});
      robot->Guns.emplace_back(&gun);
      robot->BulletInitailizePoints.emplace_back(&muzzle);
      robot->GunMuzzles.emplace_back(&muzzle);
    }
  }
  level::RangeDetectorController::Statics(w).playerDetected = true;
}

/// The same bodies as Robots() without behaviours: agents sent once to where the robots would stop.
void BareAgents(World& w, int drones) {
  for (int i = 0; i < drones; ++i) {
    NavMeshAgent* agent = nullptr;
    Body(w, "Drone" + std::to_string(i), 25, 2 * kPi * static_cast<float>(i) / static_cast<float>(drones), &agent);
    agent->stoppingDistance = 10;
    agent->SetDestination({0, 0, 0});
  }
  for (int i = 0; i < drones / 2; ++i) {
    NavMeshAgent* agent = nullptr;
    Body(w, "Robot" + std::to_string(i), 15, 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(drones / 2), &agent);
    agent->isStopped = true;
  }
}

template <void (*Populate)(World&, int)>
void BM_GroupFrame(benchmark::State& state) {
  RegisterTypes();
  World w;
  w.MakeCurrent();
  Arena(w);
  Populate(w, int(state.range(0)));
  for (int i = 0; i < 300; ++i) w.Step(kFrame);  // five seconds: drones in range, stand-offs under way
  for (auto _ : state) w.Step(kFrame);
  state.counters["objects"] = double(w.objectCount());
  state.counters["robots"] = double(state.range(0) + state.range(0) / 2);
}

void BM_RobotGroupFrame(benchmark::State& state) { BM_GroupFrame<Robots>(state); }
void BM_BareAgentsFrame(benchmark::State& state) { BM_GroupFrame<BareAgents>(state); }

}  // namespace

BENCHMARK(BM_RobotGroupFrame)->Arg(8)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentsFrame)->Arg(8)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
