#pragma once
// A gun: fires rays at its rate while the trigger is held, from the aim of the camera following its
// character (or from its muzzle), and hits the object of the collider each ray strikes.
#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"
#include "scene/Prefab.h"
#include "shooter/HitType.h"

namespace engine {
class AudioSource;
}

namespace shooter {

class CharacterMotor;

class Gun : public engine::Component {
 public:
  /// Damage of one shot.
  float Damage = 20;
  /// Shots per second while the trigger is held. [Limit: > 0]
  float FireRate = 8;
  /// Bullets a full magazine holds. [Limit: >= 1]
  int MagazineSize = 30;
  /// Bullets in the magazine now. [Limit: 0 to MagazineSize]
  int BulletsInMagazine = 30;
  /// Bullets carried besides the magazine. [Limit: >= 0]
  int SpareBullets = 90;
  /// Seconds of game time a reload takes. [Limit: >= 0]
  float ReloadTime = 2;
  /// Metres a shot reaches. [Limit: > 0]
  float Range = 100;
  /// The kind of weapon the hit records name.
  HitType Type = HitType::Rifle;
  /// Reaction delay of the hit records, seconds. [Limit: >= 0]
  float ReactionDelay = 0;
  /// Where shots leave the gun when no camera aims for it (its forward is the direction); the gun's own
  /// object when unset.
  engine::ObjectRef<engine::GameObject> Muzzle;
  /// Copied at the muzzle for every shot; optional.
  engine::Prefab MuzzleFlash;
  /// Copied where a shot strikes, facing back along the shot; optional.
  engine::Prefab ImpactEffect;
  /// Played for every shot and every reload while the sound setting is on; optional.
  engine::ObjectRef<engine::AudioSource> Audio;
  engine::AudioClip FireSound;
  engine::AudioClip ReloadSound;

  /// Fires one shot when ready (active, not reloading, a bullet loaded, the rate allows); true if it fired.
  /// An empty magazine starts a reload instead.
  bool Fire();
  /// Starts a reload when the magazine is not full and spare bullets are left; true if it started.
  bool Reload();
  /// Adds n spare bullets (the ammunition refill gives 120); the count stays within 0 and the int range.
  void AddSpareBullets(int n);
  bool reloading() const { return reloading_; }
  /// Shots fired since the gun woke.
  int shotsFired() const { return shots_; }
  /// The character holding the gun, or null.
  CharacterMotor* holder() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Shoot();
  void Play(const engine::AudioClip& clip);

  double nextShot_ = 0;
  double reloadDone_ = 0;
  bool reloading_ = false;
  int shots_ = 0;
};

}  // namespace shooter
