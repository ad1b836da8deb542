#pragma once
// On a dead-body template: whenever its object becomes active (its copy being made included), its loose
// parts fly apart: every Rigidbody on the object and its active children takes an explosion push.
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Rigidbody;
}

namespace combat {

class RobotDeadbodyBlast : public engine::Component {
 public:
  /// The push: force (as an impulse, N·s at the centre), radius in metres, upward modifier in metres.
  static constexpr float kForce = 200;
  static constexpr float kRadius = 10;
  static constexpr float kUpwards = 1;

  /// The bodies pushed at the last activation.
  size_t bodiesPushed() const { return thisRigidbodies.size(); }

 protected:
  void OnEnable() override;

 private:
  std::vector<engine::ObjectRef<engine::Rigidbody>> thisRigidbodies;
};

}  // namespace combat
