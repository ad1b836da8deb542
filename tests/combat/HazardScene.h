#pragma once
// The "Hazards" fixture (a player beside a laser volume and a gas volume) loaded and settled, and a way
// to put one of its objects somewhere and let the physics see it there.
#include <string>

#include "combat/CombatScene.h"

namespace combattest {

class HazardScene : public CombatScene {
 protected:
  void SetUp() override {
    Load("Hazards");
    Frames(2);
  }
  void Place(const std::string& who, engine::Vector3 at) {
    At(who).transform().SetPosition(at);
    Frames(1);
  }
};

}  // namespace combattest
