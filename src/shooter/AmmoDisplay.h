#pragma once
// Shows the bullets of a character's selected gun as "magazine/spare"; empty without a gun.
#include <string>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Text;
}

namespace shooter {

class CharacterMotor;

class AmmoDisplay : public engine::Component {
 public:
  /// The character whose gun is shown; the game points it at the player's motor.
  engine::ObjectRef<CharacterMotor> Target;
  /// The text written; the text on this object when unset.
  engine::ObjectRef<engine::Text> Label;

  /// Points the display at a character.
  void SetTarget(CharacterMotor* motor);
  /// The text shown this frame.
  const std::string& shown() const { return shown_; }

 protected:
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace shooter
