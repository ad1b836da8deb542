#pragma once
// A rolling ball that chases the player on the navigation mesh while within PlayerAttackDistance; closer
// than 4 m it stops, blinks from its normal colour to its blast colour over BlastDelay and blows up,
// hurting every collider within 5 m 1.8 s later. Stepping back out to 4 m cancels the countdown. Shot
// dead before it goes off it leaves a dead body and plays the slow motion; it is never counted.
#include <memory>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class NavMeshAgent;
}  // namespace engine

namespace combat {

class rotating;

class SuicideBomberAI : public engine::Component, public shooter::HitReceiver {
 public:
  /// Metres: closer than this the countdown starts.
  static constexpr float kCloseDistance = 4;
  /// Metres: the blast's reach.
  static constexpr float kBlastRadius = 5;
  /// Seconds of game time from the blast effect to the damage.
  static constexpr double kBlastWait = 1.8;
  /// The camera shake when the blast reaches the player: intensity and seconds.
  static constexpr float kShakeIntensity = 0.75f;
  static constexpr float kShakeSeconds = 1;
  /// The colour property blinking with the main colour.
  static constexpr const char* kEmission = "_EmissionColor";

  /// Remaining health; it dies when a hit takes it to 0 or below (unless it has already gone off).
  float Health = 0;
  /// Damage the blast deals to each collider it reaches; 0 or less hurts nobody.
  float Damage = 0;
  /// Metres: it chases the player while closer than or exactly at this distance.
  float PlayerAttackDistance = 0;
  /// Seconds of game time the blinking countdown lasts.
  float BlastDelay = 0;
  engine::Color NormalColor;
  engine::Color BlastColor;
  /// Copied 1 m above the bomber, at the template's own orientation, when it goes off.
  engine::Prefab BlastEffect;
  /// Copied at its position, at the template's own orientation, when it is shot dead (optional).
  engine::Prefab Deadbody;
  /// The material its own blinking copy starts from. [Limit: has "_EmissionColor"]
  std::shared_ptr<engine::Material> thisMaterial;
  /// The renderer that blinks; the bomber's own MeshRenderer when unset.
  engine::ObjectRef<engine::MeshRenderer> thisRenderer;
  /// The ball's spin; its object also carries the ball's Animator.
  engine::ObjectRef<rotating> BallRotater;
  /// The player character, found at set-up.
  engine::ObjectRef<engine::GameObject> Target;

  /// "OnHit": takes the damage unless already dead.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Sends the blast hit to target (damage at position, hit type explosion) and shakes the player's camera;
  /// true when it sent one.
  bool Apply(engine::GameObject* target, engine::Vector3 position);
  /// Shot dead: kill effect, dead body, removal, countdown stopped; nothing once gone off or dead.
  void Die();

  float distanceToPlayer() const { return playerDistance; }
  bool dead() const { return isDead; }
  /// True while a countdown runs (started and not cancelled).
  bool counting() const { return isDetected; }
  /// True once it has gone off: nothing can stop the blast.
  bool detonated() const { return isBlast; }
  /// Its own material copy; null before set-up.
  engine::Material* material() const { return tempMat.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine SuicideBlast();
  void Paint(engine::Color c) const;
  void Spin(bool rolling) const;

  engine::ObjectRef<engine::NavMeshAgent> thisAgent;
  engine::ObjectRef<engine::Animator> BallAnimator;
  std::shared_ptr<engine::Material> tempMat;
  float playerDistance = 0;
  bool isDead = false;
  bool isDetected = false;
  bool isBlast = false;
  bool died_ = false;  // Die() has acted: it reports once
};

}  // namespace combat
