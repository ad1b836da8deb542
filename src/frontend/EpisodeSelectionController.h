#pragma once
// The level selection panel: the chosen chapter's levels, locked or open, with the stars earned on each
// open one; a tapped level is recorded and its chapter's gameplay scene starts loading.
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Button;
}

namespace frontend {

class EpisodeSelectionController : public engine::Component {
 public:
  /// Per chapter, the group holding its level buttons.
  std::vector<engine::ObjectRef<engine::GameObject>> Episodes;
  /// The level buttons of chapter 0 and of chapter 1, index = level index.
  std::vector<engine::ObjectRef<engine::Button>> Episode01Btns;
  std::vector<engine::ObjectRef<engine::Button>> Episode02Btns;
  /// Per level, the lock overlay.
  std::vector<engine::ObjectRef<engine::GameObject>> Episode01Locks;
  std::vector<engine::ObjectRef<engine::GameObject>> Episode02Locks;
  /// Per level, the star row: its three children are the star icons; its parent the star display.
  std::vector<engine::ObjectRef<engine::GameObject>> Chapter01Stars;
  std::vector<engine::ObjectRef<engine::GameObject>> Chapter02Stars;

  /// Records the level ("LevelNo"), loads its chapter's gameplay scene behind the loading screen, and
  /// asks for an interstitial once a level was ever completed.
  void EpisodeSelect(int index);

 protected:
  void OnEnable() override;
};

}  // namespace frontend
