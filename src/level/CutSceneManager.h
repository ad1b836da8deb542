#pragma once
// A camera flight along a path of points: while it is on, the player's camera is off; the object moves
// Speed units per frame along its own forward direction and turns towards each point's orientation, and
// one second of game time after reaching the last point it gives the view back and switches itself off.
#include "core/Component.h"
#include <vector>

#include "core/ObjectRef.h"
#include "level/CutSceneFlight.h"
#include "routine/Routine.h"

namespace level {

class CutSceneManager : public engine::Component {
 public:
  /// Its children, in order, are the path points (position and orientation).
  engine::ObjectRef<engine::GameObject> Waypoints;
  /// Distance moved per frame (not per second) along the object's forward direction; also the factor of
  /// its turning rate (time scale × Speed × 5 per frame, within 0 to 1).
  float Speed = 0;
  /// Index of the path point being approached.
  int pointer = 0;
  /// Distance to that point, as last measured.
  float distance = 0;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine StopNow();

  std::vector<FlightPose> points_;
};

}  // namespace level
