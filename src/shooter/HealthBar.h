#pragma once
// Shows a character's health as the fill of an image: health / maximum, within 0 to 1.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Image;
}

namespace shooter {

class CharacterHealth;

class HealthBar : public engine::Component {
 public:
  /// The character shown (its health component is found on it); the game points it at the player.
  engine::ObjectRef<engine::GameObject> Target;
  /// The filled image; the image on this object when unset.
  engine::ObjectRef<engine::Image> Fill;

  /// Points the bar at a character.
  void SetTarget(engine::GameObject* character) { Target = character; }
  /// The fraction shown, 0 to 1; 0 without a target.
  float fraction() const { return fraction_; }

 protected:
  void LateUpdate() override;

 private:
  float fraction_ = 0;
};

}  // namespace shooter
