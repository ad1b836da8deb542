#include "frontend/SavedSelection.h"

#include <set>
#include <string>

#include "core/ObjectRef.h"
#include "core/World.h"
#include "frontend/MainMenuController.h"
#include "level/SavedIndex.h"
#include "level/SavedKeys.h"
#include "storage/SavedState.h"

namespace frontend {
namespace {

struct Reports {
  engine::ObjectRef<MainMenuController> visit;  // the main menu the keys below were reported under
  std::set<std::string, std::less<>> keys;
};

}  // namespace

int SavedSelection(engine::World& world, std::string_view key, int count, std::string_view what) {
  const engine::SavedState& saved = world.savedState();
  const int value = saved.GetInt(key, 0);
  if (value >= 0 && value < count) return value;

  Reports& reports = world.Statics<Reports>();
  MainMenuController* menu = MainMenuController::Statics(world).instance;
  // Generation-checked: a later menu at the same address is a new visit.
  if (reports.visit.get() != menu) {
    reports.visit = menu;
    reports.keys.clear();
    // The main menu reads "SelectedPlayer" on every activation and reports it itself.
    if (menu) reports.keys.insert(std::string(level::keys::SelectedPlayer));
  }
  if (reports.keys.insert(std::string(key)).second) level::SavedIndex(saved, key, count, what);
  return 0;
}

}  // namespace frontend
