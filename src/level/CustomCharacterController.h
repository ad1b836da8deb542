#pragma once
// A character that walks between cover points on the navigation mesh.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class NavMeshAgent;
}

namespace level {

class CustomCharacterController : public engine::Component {
 public:
  /// The character's navigation agent.
  engine::ObjectRef<engine::NavMeshAgent> ThisAgent;
  /// Its children are the cover points, in order.
  engine::ObjectRef<engine::GameObject> CoverPoints;
  /// The cover point after the one last headed for (wrapping to 0).
  int coverIndex = 0;

  /// Distance within which the walker stops at cover point coverIndex, metres.
  static constexpr float kStopDistance = 0.1f;

  /// Heads for cover point coverIndex (the agent moves again) and advances coverIndex, wrapping.
  void ChangeCover();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Transform* CoverPoint(int index) const;
};

}  // namespace level
