#pragma once
// The objective panel: types the level's objective onto the screen one UTF-16 unit per frame, then
// freezes the game (time scale 0) and waits for the player's OK, which lets the player aim.
#include <string>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "presentation/AudioClip.h"
#include "routine/Routine.h"

namespace engine {
class AudioSource;
class Text;
class World;
}  // namespace engine

namespace level {

class ObjectivePanelController : public engine::Component {
 public:
  /// Kept in the World's statics, so a new World starts without a panel.
  struct StaticFields {
    /// The active objective panel; null when none.
    ObjectivePanelController* instance = nullptr;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  /// The panel, off in the scene data.
  engine::ObjectRef<engine::GameObject> ObjectivePanel;
  /// Receives the typed objective.
  engine::ObjectRef<engine::Text> ObjText;
  /// The OK control, off in the scene data; it calls OK().
  engine::ObjectRef<engine::GameObject> OkBtn;
  /// Plays the OK sound.
  engine::ObjectRef<engine::AudioSource> thisSource;
  /// The OK sound.
  engine::AudioClip inPositionClip;

  /// Opens the panel and types Message (UTF-8) into ObjText, one UTF-16 unit per frame from now on.
  void ShowObjectivePanel(std::string Message);
  /// The player's OK: time scale 1, the OK sound, aiming allowed, the panel closed.
  void OK();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine ObjMesssageWait(std::string Message);
};

}  // namespace level
