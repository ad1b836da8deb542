#pragma once
// A character's grenade throw: copies the grenade template at the hand and pushes it along the aim with
// a lift, so it flies in an arc. One throw at a time.
#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "scene/Prefab.h"

namespace shooter {

class GrenadeThrower : public engine::Component {
 public:
  /// The thrown grenade (a body with a Grenade component).
  engine::Prefab GrenadeTemplate;
  /// Where the grenade leaves the character; when unset, 1.5 m up and 0.6 m ahead along the aim (clear of
  /// the character's own capsule).
  engine::ObjectRef<engine::GameObject> Hand;
  /// Speed the grenade leaves at, metres per second. [Limit: >= 0]
  float ThrowSpeed = 12;
  /// Degrees the throw is lifted above the aim. [Limit: -90 to 90]
  float LiftAngle = 20;
  /// Seconds of game time a throw is under way; presses meanwhile throw nothing. [Limit: >= 0]
  float ThrowTime = 1;

  /// True while a throw is under way.
  bool throwing() const;
  /// Throws one grenade unless a throw is under way or there is no template; true if it threw.
  bool Throw();
  /// Grenades thrown so far.
  int thrown() const { return thrown_; }

 private:
  void Launch(engine::GameObject& grenade, engine::Vector3 velocity);
  double busyUntil_ = -1;
  int thrown_ = 0;
};

}  // namespace shooter
