#pragma once
// Shows the model of the selected gun ("SelectedGun") wherever a scene places one, each time it opens.
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace frontend {

class SelectedGunShow : public engine::Component {
 public:
  /// One display model per gun, index = gun index.
  std::vector<engine::ObjectRef<engine::GameObject>> Guns;

 protected:
  void OnEnable() override;
};

}  // namespace frontend
