#pragma once
// A checkpoint on the player's route: a trigger volume that, when the player walks in, announces the
// position, sets the size of the next enemy group, wakes the group, switches itself off, and may advance
// the route or start a cut-scene.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace level {

class CheckpointActionsController : public engine::Component {
 public:
  /// Size of the enemy group that belongs to this checkpoint. [Limit: >= 0]
  int EnemyCountToKill = 0;
  /// The group's root, off in the scene data; may be unset.
  engine::ObjectRef<engine::GameObject> EnemiesToSpawn;
  /// Advance the level's checkpoint pointer on entry.
  bool UpdateWaypoint = false;
  /// Switch CutSceneObj on at entry.
  bool isCutscene = false;
  engine::ObjectRef<engine::GameObject> CutSceneObj;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace level
