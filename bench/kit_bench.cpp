// Cost of the character kit in a running World: a squad of 31 walking characters (one player firing
// along its camera's aim at a target, thirty enemies walking in circles) stepped frame by frame, against
// the same capsules moved by a bare behaviour; a hit sent to an object of eight components against
// direct calls on its three receivers; and a grenade blast among 100 colliders against the bare sphere
// overlap query it makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/World.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "presentation/Camera.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Grenade.h"
#include "shooter/Gun.h"
#include "shooter/HitReceiver.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"

using namespace engine;

namespace {

// Each benchmark pairs a baseline, run with argument 0, with the kit's own path, run with argument
// 1, so a pair is only comparable while both sides keep the same geometry and counts. The Build
// functions fill a fresh World and share the floor, capsule and grid helpers. Walking is driven
// from inside the World by small components on each Step, while hits and blasts are called
// straight from the timed loop. Warm-up frames and object set-up stay outside the timing.
constexpr double kFrame = 1.0 / 60;
constexpr int kEnemies = 30;

// The box is 1 m thick and centred at y = -0.5, which puts its upper face at y = 0, the height the
// characters stand on.
void Floor(World& w) {
  auto& floor = w.CreateObject("Floor");
  auto* box = floor.AddComponent<BoxCollider>();
  box->center = {0, -0.5f, 0};
  box->size = {400, 1, 400};
}

// Half the height equals the centre's y (1.8 / 2 = 0.9), so the object's origin lies at the
// capsule's feet. Both squads use this one shape.
CharacterController& Capsule(GameObject& go) {
  auto* c = go.AddComponent<CharacterController>();
  c->center = {0, 0.9f, 0};
  c->radius = 0.4f;
  c->height = 1.8f;
  return *c;
}

// Rows of six, 6 m apart, starting 2 cm above the floor: i = 7 gives column 1, row 1, so x = 1 * 6
// - 15 = -9 and z = 1 * 6 + 10 = 16.
Vector3 Spot(int i) { return {float(i % 6) * 6 - 15, 0.02f, float(i / 6) * 6 + 10}; }

// Walks in a circle: the kit's input turned a little every frame.
class Circler : public Component {
 protected:
  void Update() override {
    shooter::InputFrame f;
    f.move = {0, 1};
    f.look = {2, 0};
    GetComponent<shooter::ThirdPersonInput>()->Give(f);
  }
};

// The baseline: the same capsule walked in the same circle by one bare behaviour.
class BareCircler : public Component {
 protected:
  void FixedUpdate() override {
    // Circler turns by 2 a frame at 60 frames a second; spread over fixed steps of 0.02 s that is
    // 2 * 60 * 0.02 = 2.4 degrees a step.
    yaw_ += 2 * 60 * 0.02f;
    // 3.5 m/s over 0.02 s is 0.07 m forward, and the 0.02 m downward keeps the capsule pressed to
    // the floor.
    Vector3 step = math::Euler(0, yaw_, 0) * math::kForward * (3.5f * 0.02f) + Vector3(0, -0.02f, 0);
    GetComponent<CharacterController>()->Move(step);
  }

 private:
  float yaw_ = 0;
};

void BuildKitSquad(World& w) {
  Floor(w);
  auto& target = w.CreateObject("Target");
  target.transform().SetPosition({0, 1.6f, 30});
  target.AddComponent<BoxCollider>()->size = {4, 4, 1};
  auto& player = w.CreateObject("Player");
  player.SetTag("Player");
  Capsule(player);
  player.AddComponent<shooter::CharacterHealth>();
  auto* motor = player.AddComponent<shooter::CharacterMotor>();
  auto* input = player.AddComponent<shooter::ThirdPersonInput>();
  auto& hand = w.CreateObject("RightHand", &player.transform());
  auto& rifle = w.CreateObject("Rifle", &hand.transform());
  auto* gun = rifle.AddComponent<shooter::Gun>();
  // Over a billion rounds, so the gun neither runs dry nor stops to reload during a run.
  gun->SpareBullets = 1 << 30;
  gun->MagazineSize = 1 << 30;
  gun->BulletsInMagazine = 1 << 30;
  auto* weapons = player.AddComponent<shooter::CharacterWeapons>();
  weapons->RightHand = &hand;
  weapons->Guns = {gun};
  weapons->Select(0);
  auto& cam = w.CreateObject("PlayerCamera");
  cam.AddComponent<Camera>();
  cam.AddComponent<shooter::ThirdPersonCamera>()->SetTarget(motor);
  shooter::InputFrame hold;
  hold.fire = true;
  input->Give(hold);
  for (int i = 0; i < kEnemies; ++i) {
    auto& e = w.CreateObject("Enemy");
    e.SetTag("Enemy");
    // The 40 m shift puts the enemies at x = 25 to 55, clear of the line from the player at the
    // origin to the target at z = 30.
    e.transform().SetPosition(Spot(i) + Vector3(40, 0, 0));
    Capsule(e);
    e.AddComponent<shooter::CharacterHealth>();
    e.AddComponent<shooter::CharacterMotor>();
    e.AddComponent<shooter::ThirdPersonInput>();
    e.AddComponent<Circler>();
  }
}

void BuildBareSquad(World& w) {
  Floor(w);
  auto& target = w.CreateObject("Target");
  target.transform().SetPosition({0, 1.6f, 30});
  target.AddComponent<BoxCollider>()->size = {4, 4, 1};
  // The inclusive bound gives 31 capsules: number 0 stands still in the player's place, and the
  // others take Spot(i - 1), the same places as the kit's enemies.
  for (int i = 0; i <= kEnemies; ++i) {
    auto& e = w.CreateObject("Walker");
    e.transform().SetPosition(i == 0 ? Vector3(0, 0.02f, 0) : Spot(i - 1) + Vector3(40, 0, 0));
    Capsule(e);
    if (i > 0) e.AddComponent<BareCircler>();
  }
}

void BM_SquadFrame(benchmark::State& state) {
  World w;
  if (state.range(0)) BuildKitSquad(w);
  else BuildBareSquad(w);
  // Half a second of game time, so first-frame work is not measured.
  for (int i = 0; i < 30; ++i) w.Step(kFrame);
  for (auto _ : state) w.Step(kFrame);
  state.SetLabel(state.range(0) ? "kit characters" : "bare capsules (baseline)");
}
BENCHMARK(BM_SquadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Receiver : public Component, public shooter::HitReceiver {
 public:
  void OnHit(const shooter::HitRecord& hit) override { taken += hit.damage; }
  double taken = 0;  // a float would stop counting at 2^24 hits
};
class Plain : public Component {};

void BM_SendHit(benchmark::State& state) {
  World w;
  auto& go = w.CreateObject("Struck");
  std::vector<Receiver*> receivers;
  for (int i = 0; i < 8; ++i)
    if (i % 3 == 0) receivers.push_back(go.AddComponent<Receiver>());
    else go.AddComponent<Plain>();
  shooter::HitRecord hit;
  hit.damage = 1;
  hit.attacker = &go;
  bool direct = state.range(0) == 0;
  for (auto _ : state) {
    if (direct) {
      // What SendHit ends in: a copy of the record for each receiver and a call through the interface.
      // The pointer goes through DoNotOptimize so that the compiler cannot tell which OnHit it reaches;
      // knowing, it turned the calls into three float adds.
      for (Receiver* r : receivers) {
        shooter::HitReceiver* receiver = r;
        benchmark::DoNotOptimize(receiver);
        shooter::HitRecord copy = hit;
        receiver->OnHit(copy);
      }
    } else {
      shooter::SendHit(&go, hit);
    }
    benchmark::ClobberMemory();
  }
  for (Receiver* r : receivers)
    if (r->taken != double(state.iterations()) * hit.damage) state.SkipWithError("a receiver missed hits");
  state.SetLabel(direct ? "direct calls (baseline)" : "SendHit");
}
BENCHMARK(BM_SendHit)->Arg(0)->Arg(1);

void BuildField(World& w) {
  // A 10 by 10 grid at 1 m spacing, from -4.5 to 4.5 on x and z. A 3 m sphere at its middle
  // touches 32 crates: in each quarter the nearest 3 by 3, less the corner one, whose closest
  // point is about 3.18 m away.
  for (int i = 0; i < 100; ++i) {
    auto& go = w.CreateObject("Crate");
    go.transform().SetPosition({float(i % 10) - 4.5f, 0.5f, float(i / 10) - 4.5f});
    go.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    go.AddComponent<Receiver>();
  }
  w.Step(kFrame);
}

void BM_GrenadeBlast(benchmark::State& state) {
  World w;
  BuildField(w);
  bool bare = state.range(0) == 0;
  for (auto _ : state) {
    if (bare) {
      // Centre and radius must match the grenade's below, or the two sides would cover different
      // crates.
      benchmark::DoNotOptimize(PhysicsWorld::Of(w).OverlapSphere({0, 0.5f, 0}, 3, Layers::kAll, false));
    } else {
      state.PauseTiming();
      auto& g = w.CreateObject("Grenade");
      g.transform().SetPosition({0, 0.5f, 0});
      // Switched off before the Grenade is added, so the component joins an inactive object and
      // the explicit Explode call sets it off.
      g.SetActive(false);
      auto* grenade = g.AddComponent<shooter::Grenade>();
      grenade->Radius = 3;
      state.ResumeTiming();
      grenade->Explode();
      state.PauseTiming();
      // A zero-length step runs the removal without advancing game time, so spent grenades do not
      // pile up between iterations.
      w.Step(0);  // the spent grenade goes at the frame's end
      state.ResumeTiming();
    }
  }
  state.SetLabel(bare ? "OverlapSphere (baseline)" : "Grenade::Explode");
}
BENCHMARK(BM_GrenadeBlast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
