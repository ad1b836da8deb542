/*
 * Plays a door's sound and sets its animator flag when the player crosses its trigger. Start
 * caches the components and clips; both trigger callbacks then pass through Door, and colliders
 * without the Player tag are ignored.
 */
#include "level/GateController.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "level/SoundSettings.h"
#include "level/SoundsHandler.h"
#include "physics/Collider.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"

namespace level {

void GateController::Start() {
  // When no SoundsHandler is present, the clips keep the values they already hold.
  if (SoundsHandler* sounds = SoundsHandler::Statics(world()).instance) {
    doorOpenClip = sounds->DoorOpenClip;
    doorCloseClip = sounds->DoorCloseClip;
  }
  thisAnimator = GetComponent<engine::Animator>();
  thisSource = GetComponent<engine::AudioSource>();
}

void GateController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Door(true, doorOpenClip);
}

void GateController::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Door(false, doorCloseClip);
}

void GateController::Door(bool open, const engine::AudioClip& clip) {
  if (SoundOn(world().savedState()) && thisSource) thisSource->PlayOneShot(clip);
  if (thisAnimator) thisAnimator->SetBool("Open", open);
}

}  // namespace level
