/*
 * Spends bullets on timed shots and refills the magazine from the spare count. Fire checks state,
 * magazine and rate, counts the bullet, then casts the ray through Shoot, which has the struck
 * object's receivers run before it returns. A reload is just a flag and an end time: Reload sets
 * them, Fire refuses while the flag is up, and Update must run for the bullets to move.
 */
#include "shooter/Gun.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "presentation/AudioSource.h"
#include "shooter/Crosshair.h"
#include "shooter/CharacterMotor.h"
#include "shooter/HitReceiver.h"
#include "shooter/KitHooks.h"
#include "shooter/ThirdPersonCamera.h"

namespace shooter {

void Gun::AddSpareBullets(int n) {
  // Refills are unlimited; the count saturates rather than wrapping.
  const int64_t sum = int64_t{SpareBullets} + n;
  // A negative n takes bullets away, down to 0: 10 spare and n = -15 leave 0. The 64-bit sum
  // cannot overflow before it is clamped.
  SpareBullets = int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

CharacterMotor* Gun::holder() const { return gameObject().GetComponentInParent<CharacterMotor>(); }

bool Gun::Fire() {
  if (!isActiveAndEnabled() || reloading_) return false;
  if (BulletsInMagazine <= 0) {
    Reload();
    return false;
  }
  double now = engine::Time::time();
  if (now + 1e-9 < nextShot_) return false;
  // The floor turns a rate of 0 into one shot per 1000 s instead of a division by zero. At 8
  // shots/s the interval is 0.125 s: due at 1.000 and asked at 1.010, the next shot is due at
  // 1.125; asked at 1.200, more than an interval late, it counts from now, 1.325.
  double interval = 1.0 / std::max(FireRate, 1e-3f);
  // Held fire keeps the cadence of the rate, not of the frames that happen to ask.
  nextShot_ = (now - nextShot_ > interval ? now : nextShot_) + interval;
  --BulletsInMagazine;
  ++shots_;
  Play(FireSound);
  Shoot();
  return true;
}

bool Gun::Reload() {
  if (!isActiveAndEnabled() || reloading_ || BulletsInMagazine >= MagazineSize || SpareBullets <= 0) return false;
  reloading_ = true;
  reloadDone_ = engine::Time::time() + ReloadTime;
  Play(ReloadSound);
  return true;
}

void Gun::Update() {
  if (!reloading_ || engine::Time::time() + 1e-9 < reloadDone_) return;
  reloading_ = false;
  // Worked out at the end of the reload, so spare bullets added meanwhile count. With 12 of 30
  // loaded and 10 spare, 10 move, leaving 22 and 0.
  int take = std::min(MagazineSize - BulletsInMagazine, SpareBullets);
  if (take <= 0) return;
  BulletsInMagazine += take;
  SpareBullets -= take;
}

void Gun::Shoot() {
  engine::GameObject& muzzle = Muzzle ? *Muzzle.get() : gameObject();
  engine::Vector3 muzzlePosition = muzzle.transform().position();
  if (MuzzleFlash) engine::Instantiate(MuzzleFlash, muzzlePosition, muzzle.transform().rotation());

  CharacterMotor* motor = holder();
  // A shot goes where the crosshair points: along the following camera's aim when there is one.
  ThirdPersonCamera* camera = motor ? ThirdPersonCamera::Following(*motor) : nullptr;
  // A camera without an aim yet is dropped, so origin and direction both fall back to the muzzle.
  if (camera && !camera->hasAim()) camera = nullptr;
  engine::Vector3 origin = camera ? camera->aimOrigin() : muzzlePosition;
  engine::Vector3 direction = camera ? camera->aimDirection() : muzzle.transform().forward();
  engine::GameObject& shooter = motor ? motor->gameObject() : gameObject();
  auto hit = engine::PhysicsWorld::Of(world()).Raycast(origin, direction, Range, engine::Layers::kDefaultRaycast, true,
                                                       engine::QueryIgnore(&shooter));
  if (!hit) return;
  if (ImpactEffect) engine::Instantiate(ImpactEffect, hit->point, engine::math::LookRotation(hit->normal));
  engine::GameObject& struck = hit->collider->gameObject();
  HitRecord record;
  record.position = hit->point;
  record.normal = hit->normal;
  record.damage = Damage;
  record.attacker = &shooter;
  record.target = &struck;
  record.hitType = Type;
  record.reactionDelay = ReactionDelay;
  SendHit(&struck, record);
  // The tags that mark an enemy under the crosshair mark a shot that landed on one.
  if (shooter.CompareTag("Player") && (struck.CompareTag("Enemy") || struck.CompareTag("Head")))
    Crosshair::ShotLanded(world());
}

// No bullets have moved before a reload ends, so dropping it loses none; it must be started again.
void Gun::OnDisable() { reloading_ = false; }

void Gun::Play(const engine::AudioClip& clip) {
  engine::AudioSource* source = Audio.get();
  if (source && clip && KitHooks::SoundOn(world())) source->PlayOneShot(clip);
}

}  // namespace shooter
