#pragma once
// An object that keeps facing the player character (its forward axis at the target, the world's up as up).
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace level {

class LookAtObjectCOntroller : public engine::Component {
 public:
  /// The object faced; set to the level manager's player character before the first frame.
  engine::ObjectRef<engine::GameObject> LookAtObject;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace level
