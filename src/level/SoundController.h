#pragma once
// An ambient sound source that follows the sound setting each time its object becomes active.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace level {

class SoundController : public engine::Component {
 public:
  /// The object's audio source, looked up when it becomes active.
  engine::ObjectRef<engine::AudioSource> thisSource;

 protected:
  void OnEnable() override;
};

}  // namespace level
