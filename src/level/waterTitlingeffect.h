#pragma once
// Scrolling water: the main texture of the object's own material moves along v with game time.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Renderer;
}

namespace level {

class waterTitlingeffect : public engine::Component {
 public:
  /// Texture units per game second.
  float speed = 0.2f;
  /// Game seconds accumulated.
  float temp = 0;
  /// The object's renderer, looked up before the first frame.
  engine::ObjectRef<engine::Renderer> rend;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace level
