/*
 * Runs the objective panel as a coroutine that types the message and then stops game time, leaving
 * OK() to start it again. OnEnable publishes the panel in the World's statics, where other code
 * can find it.
 */
#include "level/ObjectivePanelController.h"

#include <utility>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/SoundSettings.h"
#include "level/SwitchObject.h"
#include "level/Utf16Text.h"
#include "presentation/AudioSource.h"
#include "ui/Text.h"

namespace level {

ObjectivePanelController::StaticFields& ObjectivePanelController::Statics(engine::World& world) {
  return world.Statics<StaticFields>();
}

void ObjectivePanelController::OnEnable() { Statics(world()).instance = this; }

void ObjectivePanelController::OnDestroy() {
  StaticFields& statics = Statics(world());
  // Another panel may have taken the slot since; clearing it unconditionally would drop that one.
  if (statics.instance == this) statics.instance = nullptr;
}

void ObjectivePanelController::ShowObjectivePanel(std::string Message) {
  SwitchObject(ObjectivePanel.get(), true);
  StartCoroutine(ObjMesssageWait(std::move(Message)));
}

engine::Routine ObjectivePanelController::ObjMesssageWait(std::string Message) {
  // Converted once up front, so each step only takes a longer prefix: "abc" shows as "a", "ab",
  // "abc" on successive frames.
  const std::u16string units = Utf8ToUtf16(Message);
  if (ObjText) ObjText->text.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    // Half a surrogate pair shows nothing new until its partner comes a frame later.
    if (ObjText) ObjText->text = Utf16ToUtf8(std::u16string_view(units).substr(0, i + 1));
    co_await engine::NextFrame();
  }
  SwitchObject(OkBtn.get(), true);
  // Reached only after the last unit; an empty message gets here without waiting a frame.
  engine::Time::SetTimeScale(0);
}

void ObjectivePanelController::OK() {
  engine::Time::SetTimeScale(1);
  if (SoundOn(world().savedState()) && thisSource) thisSource->PlayOneShot(inPositionClip);
  GameManager::Statics(world()).isAim = true;
  SwitchObject(OkBtn.get(), false);
  SwitchObject(ObjectivePanel.get(), false);
}

}  // namespace level
