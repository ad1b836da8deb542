#pragma once
// The loading screen: loads a gameplay scene in the background with its activation held, and shows the
// tap-to-continue control once the load is ready; the scene replaces the menu only on that tap.
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"

namespace engine {
class AsyncOperation;
class World;
}  // namespace engine

namespace frontend {

class LoadingLevelController : public engine::Component {
 public:
  struct StaticFields {
    /// The main menu's loading screen, set before its first frame; null while there is none.
    LoadingLevelController* instance = nullptr;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  /// The loading picture, shown from the start of a load until the scene is replaced.
  engine::ObjectRef<engine::GameObject> LoadingImage;
  /// The tap-to-continue control; it calls TapToContinue.
  engine::ObjectRef<engine::GameObject> TabToContinueBtn;
  /// Optional: the "loading" line, shown while the load runs and hidden once the control offers to go on.
  engine::ObjectRef<engine::GameObject> LoadingText;
  /// The pending background load; null before the first.
  std::shared_ptr<engine::AsyncOperation> operations;

  /// Starts loading the scene behind the loading picture; nothing while a load is pending.
  void LoadLevel(std::string name);
  /// Lets the loaded scene replace the current one.
  void TapToContinue();

  /// Whether a load at this progress (0 to 0.9 while held) is ready to enter: progress / 0.9 ≥ 0.95.
  static bool ReadyToContinue(float progress);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitLoaing(std::string name);
};

}  // namespace frontend
