#pragma once
// A door that opens while the player is in its trigger volume: the animator's "Open" follows the
// player's presence, with the scene's door sounds.
#include "core/Component.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace level {

class GateController : public engine::Component {
 public:
  /// The door's own animator and audio source, looked up on its object before the first frame.
  engine::ObjectRef<engine::Animator> thisAnimator;
  engine::ObjectRef<engine::AudioSource> thisSource;
  /// Copied before the first frame from the scene's SoundsHandler.
  engine::AudioClip doorOpenClip;
  engine::AudioClip doorCloseClip;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  void Door(bool open, const engine::AudioClip& clip);
};

}  // namespace level
