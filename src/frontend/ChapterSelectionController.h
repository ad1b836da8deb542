#pragma once
// The chapter selection panel: for each chapter its lock, or how far the player has got in it as a
// percentage that counts up at 100 points per second of game time each time the panel opens.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace frontend {

class ChapterSelectionController : public engine::Component {
 public:
  // One element per chapter, index = chapter index.
  /// Levels of the chapter [Limit: >= 1; equal to its gameplay scene's level count].
  std::vector<int> ChapterTotalEpisodes;
  std::vector<engine::ObjectRef<engine::Image>> ChapterImageProgress;
  /// The percentage; its parent holds the whole progress display.
  std::vector<engine::ObjectRef<engine::Text>> ChapterTextProgress;
  std::vector<engine::ObjectRef<engine::Button>> ChaptersBtn;
  std::vector<engine::ObjectRef<engine::GameObject>> Locks;

  /// Writes "Chapter" = index; the button then calls the main menu's "chapter" command.
  void ChapterBtnAction(int index);

  /// The percentage text: the value with at least two digits, then "%" (5 → "05%", 100 → "100%").
  static std::string PercentText(int percent);

 protected:
  void OnEnable() override;

 private:
  engine::Routine ChapterProgressShower(int index);
};

}  // namespace frontend
