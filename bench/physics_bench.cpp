// Cost of our physics layer over Bullet.
//
// StepVsBareBullet: one fixed step of a World holding 350 boxes on a floor, 50 trigger volumes among
// them and 100 fast bullets with continuous detection (500 bodies), against a bare Bullet world of
// the same bodies stepped in the same iterations (configured as ours configures Bullet: continuous
// motion clamped at impact, no predictive contacts). Both get the same bullet re-launches. Counters:
// ours_us and bare_us per step, ratio = ours / bare (aim: within 1.3).
//
// BulletsInFlight: 2,000 swept bullets (Rigidbody::swept, moved as rays) crossing a level's static
// geometry (a floor, 200 walls and crates, a triangle-mesh ramp field); time per World step of one
// fixed step. A bullet that hits stops and is launched again from the next launch.
//
// BareRaysInFlight: its baseline, the same 2,000 rays cast straight through Bullet's rayTest over a
// bare Bullet world of the same geometry, with the same launches and re-launches (aim: BulletsInFlight
// within 1.5 times it).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "RunLength.h"
#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/Layers.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace engine;

namespace {

// World::Step and Bullet's stepSimulation both receive this step. At 500 m/s it moves a bullet 10
// m per step, against a radius of 0.05 m, so a bullet must be swept along its path to meet thin
// geometry.
constexpr double kFixed = 0.02;
constexpr int kBoxes = 350, kTriggers = 50, kBullets = 100;
constexpr float kBulletSpeed = 500;  // m/s: a 50 N·s impulse on 0.1 kg

struct Launch {
  Vector3 from;
  Vector3 velocity;
};

/// The same scene for both worlds: box and trigger positions, and a ring of bullet launches.
struct Layout {
  std::vector<Vector3> boxes, triggers;
  std::vector<Launch> launches;
  // The fixed seed gives worlds built from separate Layouts the same scene. Launches are drawn
  // after the boxes and triggers from the same generator, so changing kBoxes or kTriggers also
  // changes the shots. The ring holds four launches per bullet: 400 for 100 bullets, 8,000 for
  // 2,000.
  explicit Layout(int bullets) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-30, 30), height(0.5f, 4), unit(-1, 1);
    for (int i = 0; i < kBoxes; ++i) boxes.push_back({across(rng), height(rng), across(rng)});
    for (int i = 0; i < kTriggers; ++i) triggers.push_back({across(rng), 1, across(rng)});
    for (int i = 0; i < bullets * 4; ++i) {
      Vector3 from(across(rng), 1 + std::abs(unit(rng)), across(rng));
      // The vertical part is scaled by 0.02 to keep flight nearly level. Draws of 1, 1 and 0 give
      // (1, 0.02, 0), which after normalizing and scaling is about (499.9, 10, 0) m/s.
      Vector3 dir = math::Normalized(Vector3(unit(rng), 0.02f * unit(rng), unit(rng)));
      launches.push_back({from, dir * kBulletSpeed});
    }
  }
  /// A bullet that stopped or left the area goes again from the next launch.
  static bool Spent(Vector3 p, Vector3 v) { return glm::length(v) < 50 || std::abs(p.x) > 60 || std::abs(p.z) > 60 || p.y < -5; }
};

// ---------------------------------------------------------------- bare Bullet

// Bullet as our layer configures it: clamped continuous motion, no predictive contacts.
struct ClampedWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Bullet calls this in its internal step before collision detection. The base version does the
  // same clean-up and then sweeps fast bodies to create contacts ahead of impact; leaving out that
  // sweep is the whole difference.
  void createPredictiveContacts(btScalar) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

class BareWorld {
 public:
  // The layout is kept by reference and must outlive this object. Bodies have no motion state, so
  // their poses are written straight to the world transform.
  explicit BareWorld(const Layout& layout) : layout_(layout), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    AddStatic(&floorShape_, btVector3(0, -0.5f, 0), false);
    for (Vector3 p : layout.triggers) AddStatic(&triggerShape_, btVector3(p.x, p.y, p.z), true);
    btVector3 inertia;
    boxShape_.calculateLocalInertia(1, inertia);
    for (Vector3 p : layout.boxes) {
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape_, inertia));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setFriction(0.6f);
      world_.addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
    bulletShape_.calculateLocalInertia(0.1f, inertia);
    for (int i = 0; i < kBullets; ++i) {
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.1f, nullptr, &bulletShape_, inertia));
      // The flag has to be set before addRigidBody, which otherwise gives the body the world's
      // gravity.
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      // Bullet sweeps a body only when its motion in one step exceeds this threshold, which 10 m
      // does easily. The swept sphere of 0.025 is half the bullet's radius, so it stays inside the
      // real shape.
      body->setCcdMotionThreshold(0.05f);
      body->setCcdSweptSphereRadius(0.025f);
      world_.addRigidBody(body.get());
      body->setGravity(btVector3(0, 0, 0));
      // Relaunch(i) looks the body up in bullets_, so this push must come first. The raw pointer
      // stays valid when bodies_ grows, because the vector moves the owning pointers and not the
      // bodies.
      bullets_.push_back(body.get());
      bodies_.push_back(std::move(body));
      Relaunch(i);
    }
  }
  // bodies_ and statics_ are declared after world_ and so are destroyed before it. They are taken
  // out here so that the world is not left holding pointers to freed objects.
  ~BareWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }
  // Spent bullets are relaunched before the step, so that work is part of the measured time, as it
  // is in OurWorld::Step.
  void Step() {
    for (int i = 0; i < kBullets; ++i) {
      btRigidBody* b = bullets_[size_t(i)];
      const btVector3 p = b->getWorldTransform().getOrigin(), v = b->getLinearVelocity();
      if (Layout::Spent({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()})) Relaunch(i);
    }
    // With zero substeps allowed, Bullet advances once by exactly the time given, without
    // accumulating or interpolating. One call is therefore one simulation step.
    world_.stepSimulation(btScalar(kFixed), 0, btScalar(kFixed));
  }

 private:
  void AddStatic(btCollisionShape* shape, btVector3 at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    // The flag is added to the existing ones because a new btCollisionObject is already marked
    // static. Overlaps are still detected, but nothing is pushed back.
    if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addCollisionObject(o.get());
    statics_.push_back(std::move(o));
  }
  // next_ is shared by all bullets. Construction uses launches 0 to 99, the first spent bullet
  // takes number 100, and the index wraps to 0 after 399.
  void Relaunch(int i) {
    const Launch& l = layout_.launches[next_++ % layout_.launches.size()];
    btRigidBody* b = bullets_[size_t(i)];
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(l.from.x, l.from.y, l.from.z)));
    // setWorldTransform leaves the interpolation transform alone, so it is copied across to drop
    // the place where the last flight ended.
    b->setInterpolationWorldTransform(b->getWorldTransform());
    b->setLinearVelocity(btVector3(l.velocity.x, l.velocity.y, l.velocity.z));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // A stopped bullet may have been put to sleep, and setting a velocity does not wake it.
    // Without this it could stay at its launch point.
    b->activate(true);
  }

  const Layout& layout_;
  size_t next_ = 0;
  // Declaration order matters: world_ keeps pointers to the four members before it, so they must
  // be built first and destroyed last. The shapes precede the bodies for the same reason.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  ClampedWorld world_;
  // Bullet takes half extents, so this is the 200 x 1 x 200 floor that OurWorld builds. Centred at
  // y = -0.5, its top lies at y = 0.
  btBoxShape floorShape_{btVector3(100, 0.5f, 100)};
  btBoxShape triggerShape_{btVector3(2, 1, 2)};
  btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape bulletShape_{0.05f};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<btRigidBody*> bullets_;
};

// ---------------------------------------------------------------- ours

GameObject& Solid(World& w, const char* name, Vector3 at, Vector3 size, bool trigger = false) {
  GameObject& go = w.CreateObject(name);
  go.transform().SetPosition(at);
  auto* box = go.AddComponent<BoxCollider>();
  // The size is the full edge length, twice the half extents given to the bare Bullet shapes.
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// With swept false the bullet is a simulated body with continuous detection; with true it is moved
// as a ray. Either way it is on the Bullet layer, which BulletsCollide() acts on.
Rigidbody& Bullet(World& w, bool swept = false) {
  GameObject& go = w.CreateObject("Bullet");
  go.SetLayer(Layers::Bullet);
  auto* rb = go.AddComponent<Rigidbody>();
  rb->mass = 0.1f;
  rb->useGravity = false;
  rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rb->swept = swept;
  go.AddComponent<SphereCollider>()->radius = 0.05f;
  return *rb;
}

class OurWorld {
 public:
  // Objects are created in the same order as in BareWorld, and the layout reference must likewise
  // outlive this object.
  OurWorld(const Layout& layout, int bullets) : layout_(layout) {
    Solid(w, "Floor", {0, -0.5f, 0}, {200, 1, 200});
    for (Vector3 p : layout.triggers) Solid(w, "Zone", p, {4, 2, 4}, true);
    for (Vector3 p : layout.boxes) Solid(w, "Box", p, Vector3(1)).AddComponent<Rigidbody>();
    for (int i = 0; i < bullets; ++i) {
      bullets_.push_back(&Bullet(w));
      Relaunch(*bullets_.back());
    }
  }
  /// The bare world's bullets are all on one layer too: let ours collide with each other like them.
  void BulletsCollide() { PhysicsWorld::Of(w).IgnoreLayerCollision(Layers::Bullet, Layers::Bullet, false); }
  void Step() {
    for (Rigidbody* rb : bullets_)
      if (Layout::Spent(rb->transform().position(), rb->velocity())) Relaunch(*rb);
    w.Step(kFixed);
  }
  World w;

 private:
  // This counter is separate from the bare world's. Both walk the same ring in the same order, but
  // which bullet gets which launch depends on when bullets are spent in that world.
  void Relaunch(Rigidbody& rb) {
    const Launch& l = layout_.launches[next_++ % layout_.launches.size()];
    rb.transform().SetPosition(l.from);
    rb.SetVelocity(l.velocity);
    rb.SetAngularVelocity(Vector3(0));
  }
  const Layout& layout_;
  size_t next_ = 0;
  std::vector<Rigidbody*> bullets_;
};

using Clock = std::chrono::steady_clock;

// Stepping both worlds in turn within one iteration exposes them to the same machine conditions.
// The time the library reports covers both, so the clock readings split it into counters.
void BM_StepVsBareBullet(benchmark::State& state) {
  Layout layout(kBullets);
  OurWorld ours(layout, kBullets);
  ours.BulletsCollide();
  BareWorld bare(layout);
  double oursSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    auto a = Clock::now();
    ours.Step();
    auto b = Clock::now();
    bare.Step();
    auto c = Clock::now();
    oursSeconds += std::chrono::duration<double>(b - a).count();
    bareSeconds += std::chrono::duration<double>(c - b).count();
  }
  const double n = double(state.iterations());
  state.counters["ours_us"] = oursSeconds / n * 1e6;
  state.counters["bare_us"] = bareSeconds / n * 1e6;
  // This is a ratio of total times, not a mean of per-step ratios, so slow steps carry their full
  // weight: 0.6 s against 0.5 s gives 1.2.
  state.counters["ratio"] = oursSeconds / bareSeconds;
}
BENCHMARK(BM_StepVsBareBullet)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(3));

void BM_OurStep(benchmark::State& state) {
  Layout layout(kBullets);
  OurWorld ours(layout, kBullets);
  ours.BulletsCollide();
  for (auto _ : state) ours.Step();
}
BENCHMARK(BM_OurStep)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(2));

void BM_BareBulletStep(benchmark::State& state) {
  Layout layout(kBullets);
  BareWorld bare(layout);
  for (auto _ : state) bare.Step();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(2));

// ---------------------------------------------------------------- 2,000 bullets

constexpr int kInFlight = 2000;

struct Wall {
  Vector3 at, size;
  float yaw;  // degrees
};

/// The level both worlds are built from: walls and crates, and a field of ramps as one triangle mesh.
struct LevelLayout {
  std::vector<Wall> walls;
  std::vector<Vector3> rampVertices;
  std::vector<int> rampTriangles;
  // Only the launch ring of this temporary Layout is kept; its boxes and triggers are not used
  // here.
  std::vector<Launch> launches = Layout(kInFlight).launches;
  LevelLayout() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-50, 50), side(0.5f, 6), turn(0, 360);
    for (int i = 0; i < 200; ++i) {
      Wall wall;
      // A centre at y = 2 with a height of 4 stands the wall on the floor. Launches start between
      // y = 1 and 2, so nearly level shots meet it.
      wall.at = {across(rng), 2, across(rng)};
      // Odd-numbered walls are 0.2 m thick, a fiftieth of what a bullet covers in one step.
      wall.size = {side(rng), 4, i % 2 ? 0.2f : side(rng)};
      wall.yaw = turn(rng);
      walls.push_back(wall);
    }
    for (int z = 0; z < 20; ++z)
      for (int x = 0; x < 20; ++x) {
        // Taken before the four corners are added, so the triangle indices below point at this
        // ramp. The second ramp has base 4 and gets triangles 4, 7, 6 and 4, 6, 5.
        const int base = int(rampVertices.size());
        // Ramps are 4 m wide on a 5 m pitch, leaving 1 m gaps. Along x they run from -50 to 49,
        // each rising from 0 to 1 m.
        const float px = float(x) * 5 - 50, pz = float(z) * 5 - 50;
        for (Vector3 v : {Vector3(px, 0, pz), Vector3(px + 4, 1, pz), Vector3(px + 4, 1, pz + 4), Vector3(px, 0, pz + 4)})
          rampVertices.push_back(v);
        // This winding makes both triangles face up: their edge cross product is (-4, 16, 0).
        for (int k : {0, 3, 2, 0, 2, 1}) rampTriangles.push_back(base + k);
      }
  }
};

class Level {
 public:
  explicit Level(const LevelLayout& layout) {
    Solid(w, "Floor", {0, -0.5f, 0}, {200, 1, 200});
    for (const Wall& wall : layout.walls)
      Solid(w, "Wall", wall.at, wall.size).transform().SetEulerAngles({0, wall.yaw, 0});
    GameObject& ramps = w.CreateObject("Ramps");
    auto* mesh = ramps.AddComponent<MeshCollider>();
    mesh->vertices = layout.rampVertices;
    mesh->triangles = layout.rampTriangles;
    // The launches are copied, so unlike OurWorld this class does not need its layout after
    // construction.
    launches_ = layout.launches;
    for (int i = 0; i < kInFlight; ++i) {
      bullets_.push_back(&Bullet(w, true));
      Relaunch(*bullets_.back());
    }
  }
  void Step() {
    for (Rigidbody* rb : bullets_)
      if (Layout::Spent(rb->transform().position(), rb->velocity())) Relaunch(*rb);
    w.Step(kFixed);
  }
  World w;

 private:
  void Relaunch(Rigidbody& rb) {
    const Launch& l = launches_[next_++ % launches_.size()];
    rb.transform().SetPosition(l.from);
    rb.SetVelocity(l.velocity);
  }
  std::vector<Launch> launches_;
  size_t next_ = 0;
  std::vector<Rigidbody*> bullets_;
};

/// The same level in a bare Bullet world, and the same bullets as points moved by rays.
class BareLevel {
 public:
  explicit BareLevel(const LevelLayout& layout)
      : launches_(layout.launches), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    Add(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    for (const Wall& wall : layout.walls) {
      btQuaternion turn;
      // The middle argument is the turn about the y axis. Bullet expects radians, while Wall::yaw
      // is in degrees.
      turn.setEulerZYX(0, glm::radians(wall.yaw), 0);
      auto box = std::make_unique<btBoxShape>(btVector3(wall.size.x, wall.size.y, wall.size.z) * 0.5f);
      // The margin is at most a quarter of the smallest half extent. A 0.2 m wall gets 0.025,
      // while a smallest edge of 0.5 m would allow 0.0625 and is capped at 0.04.
      box->setMargin(std::min(0.04f, 0.25f * std::min({wall.size.x, wall.size.y, wall.size.z}) * 0.5f));
      Add(std::move(box), btTransform(turn, btVector3(wall.at.x, wall.at.y, wall.at.z)));
    }
    for (size_t i = 0; i + 2 < layout.rampTriangles.size(); i += 3) {
      auto at = [&](size_t k) {
        const Vector3 v = layout.rampVertices[size_t(layout.rampTriangles[i + k])];
        return btVector3(v.x, v.y, v.z);
      };
      mesh_.addTriangle(at(0), at(1), at(2), true);
    }
    // The shape builds its tree on construction, so all triangles must be in mesh_ by now. It goes
    // on reading mesh_, which is declared before shapes_ and so outlives it.
    Add(std::make_unique<btBvhTriangleMeshShape>(&mesh_, true), btTransform::getIdentity());
    for (int i = 0; i < kInFlight; ++i) {
      bullets_.emplace_back();
      Relaunch(bullets_.back());
    }
  }
  ~BareLevel() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  void Step() {
    for (Shot& s : bullets_)
      if (Layout::Spent({s.p.x(), s.p.y(), s.p.z()}, {s.v.x(), s.v.y(), s.v.z()})) Relaunch(s);
    // The world is never stepped. Its objects do not move, so the bounds entered when they were
    // added stay right for rayTest.
    for (Shot& s : bullets_) {
      const btVector3 to = s.p + s.v * btScalar(kFixed);
      btCollisionWorld::ClosestRayResultCallback ray(s.p, to);
      world_.rayTest(s.p, to, ray);
      if (ray.hasHit()) {
        s.p = ray.m_hitPointWorld;
        // Zero speed makes Spent() true, so the shot rests at the hit point until the next Step
        // relaunches it.
        s.v.setZero();
      } else {
        s.p = to;
      }
    }
  }

 private:
  struct Shot {
    btVector3 p{0, 0, 0}, v{0, 0, 0};
  };
  // The collision object only borrows its shape. objects_ is declared after shapes_, so the
  // objects are destroyed first.
  void Add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(pose);
    world_.addCollisionObject(o.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(o));
  }
  void Relaunch(Shot& s) {
    const Launch& l = launches_[next_++ % launches_.size()];
    s.p = btVector3(l.from.x, l.from.y, l.from.z);
    s.v = btVector3(l.velocity.x, l.velocity.y, l.velocity.z);
  }
  std::vector<Launch> launches_;
  size_t next_ = 0;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btTriangleMesh mesh_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Shot> bullets_;
};

void BM_BulletsInFlight(benchmark::State& state) {
  LevelLayout layout;
  Level level(layout);
  for (auto _ : state) level.Step();
  // Read once after the timed loop, so the counts cost the measurement nothing. They show how many
  // objects the world held and how many bullets took the swept path.
  state.counters["bodies"] = double(PhysicsWorld::Of(level.w).objectCount());
  state.counters["swept"] = double(PhysicsWorld::Of(level.w).sweptCount());
}
BENCHMARK(BM_BulletsInFlight)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(3));

// A fresh LevelLayout uses the same seeds, so this run has the same walls, ramps and launches as
// BM_BulletsInFlight and the two times can be compared.
void BM_BareRaysInFlight(benchmark::State& state) {
  LevelLayout layout;
  BareLevel level(layout);
  for (auto _ : state) level.Step();
}
BENCHMARK(BM_BareRaysInFlight)->Unit(benchmark::kMicrosecond)->MinTime(bench::MinTime(3));

}  // namespace

BENCHMARK_MAIN();
