#pragma once
// The door sounds of a gameplay scene, shared by its gates.
#include "core/Component.h"
#include "presentation/AudioClip.h"

namespace engine {
class World;
}

namespace level {

class SoundsHandler : public engine::Component {
 public:
  /// Kept in the World's statics, so a new World starts without one.
  struct StaticFields {
    /// The active handler; null when none.
    SoundsHandler* instance = nullptr;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  engine::AudioClip DoorOpenClip;
  engine::AudioClip DoorCloseClip;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace level
