#pragma once
// A visible detection zone: its colour turns to alarm once the player has been detected anywhere in the
// level (entering any zone, or hitting a drone), and stays so for the rest of the level.
#include <memory>

#include "core/Component.h"
#include "core/Math.h"

namespace engine {
class Material;
class World;
}  // namespace engine

namespace level {

class RangeDetectorController : public engine::Component {
 public:
  /// Kept in the World's statics; every zone clears it before its first frame, so a level starts undetected.
  struct StaticFields {
    /// Whether the player has been detected in this level (alerts every drone).
    bool playerDetected = false;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  /// The zone's material; its main colour shows the state.
  std::shared_ptr<engine::Material> thisMateral;
  engine::Color NormalColor;
  engine::Color DetectedColor;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace level
