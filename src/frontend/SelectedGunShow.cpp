/*
 * Each time it is enabled, turns all gun models off and then the one at the saved index on.
 */
#include "frontend/SelectedGunShow.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "frontend/SavedSelection.h"
#include "level/SavedKeys.h"

namespace frontend {

void SelectedGunShow::OnEnable() {
  for (const auto& model : Guns)
    if (engine::GameObject* m = model.get()) m->SetActive(false);
  const int count = int(Guns.size());
  // With no guns this gives 0, which fails the test against a count of 0, so nothing is indexed.
  const int gun = SavedSelection(world(), level::keys::SelectedGun, count, "guns");
  if (gun < count)
    if (engine::GameObject* m = Guns[size_t(gun)].get()) m->SetActive(true);
}

}  // namespace frontend
