#pragma once
// Follows a character from behind its shoulder along the character's aim, casts the aim ray every frame
// (marking an enemy under the crosshair, and firing at it when auto-shoot is on), and shakes on request.
// Needs an engine Camera on the same object.
#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class Camera;
}

namespace shooter {

class CharacterMotor;

class ThirdPersonCamera : public engine::Component {
 public:
  /// The character followed; the game points it at the player's motor.
  engine::ObjectRef<CharacterMotor> Target;
  /// Metres above the character's position the view turns about. [Limit: >= 0]
  float PivotHeight = 1.6f;
  /// Metres to the right of the pivot (over the shoulder).
  float ShoulderOffset = 0.5f;
  /// Metres behind the pivot. [Limit: >= 0]
  float Distance = 2.5f;
  /// Metres the aim ray reaches. [Limit: > 0]
  float AimRange = 200;
  /// Metres the view jitters by at shake intensity 1. [Limit: >= 0]
  float ShakeAmplitude = 0.25f;
  /// Metres the camera keeps in front of a wall between it and the character.
  static constexpr float kWallMargin = 0.3f;

  /// Points the camera at a character.
  void SetTarget(CharacterMotor* motor);
  /// Shakes the camera following motor: intensity (1 jitters by ShakeAmplitude), for duration seconds of game time.
  /// A null motor, or one no camera follows, is skipped.
  static void Shake(CharacterMotor* motor, float intensity, float duration);
  /// The camera following motor; null when none does.
  static ThirdPersonCamera* Following(const CharacterMotor& motor);
  /// Shakes this camera; a shake already running keeps the stronger intensity and the later end.
  void StartShake(float intensity, float duration);
  /// The running shake's intensity; 0 when none.
  float shakeIntensity() const;
  /// Seconds of shake left; 0 when none.
  double shakeRemaining() const;

  /// True while the last aim ray that struck something struck an "Enemy" or "Head" object.
  bool enemyMarked() const { return enemyMarked_; }
  /// True once the camera has placed its aim ray (after its first update with a target).
  bool hasAim() const { return hasAim_; }
  /// Where the camera stands (unshaken) for its character standing at characterPosition and aiming
  /// along yaw and pitch: behind the shoulder, or in front of a wall between it and the character.
  engine::Vector3 PlaceFor(engine::Vector3 characterPosition, float yawDegrees, float pitchDegrees) const;
  /// Start and unit direction of the aim ray (unshaken), as of the last update.
  engine::Vector3 aimOrigin() const { return aimOrigin_; }
  engine::Vector3 aimDirection() const { return aimDirection_; }

 protected:
  void LateUpdate() override;

 private:
  void Follow(CharacterMotor& motor);
  void CastAim(CharacterMotor& motor);

  bool enemyMarked_ = false;
  bool hasAim_ = false;
  engine::Vector3 aimOrigin_{0};
  engine::Vector3 aimDirection_{0, 0, 1};
  float shakeIntensity_ = 0;
  double shakeEnds_ = 0;
};

}  // namespace shooter
