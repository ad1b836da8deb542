#pragma once
// Plays an audio source of the scene (rain, machinery) only while the sound setting is on.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class AudioSource;
}

namespace shooter {

class AmbientSound : public engine::Component {
 public:
  /// The source played; the one on this object when unset.
  engine::ObjectRef<engine::AudioSource> Source;

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::AudioSource* source() const;
  void Apply(bool start);
};

}  // namespace shooter
