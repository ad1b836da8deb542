#pragma once
// An object that walks the navigation mesh: DetourCrowd steers it around walls and other agents, and
// it writes its object's position (and, when asked, rotation) once per frame. Requests made during a
// frame are taken up after that frame's Update; an agent whose object is switched off or removed
// leaves the crowd and joins again at its transform when switched back on.
#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"
#include "navigation/NavMeshPath.h"

namespace engine {

class NavigationSystem;

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Component {
 public:
  /// Top speed in m/s. [Limit: >= 0]
  float speed = 3.5f;
  /// Turn rate in degrees per second while updateRotation is on. [Limit: >= 0]
  float angularSpeed = 120.0f;
  /// Speed change in m/s², for starting and for braking. [Limit: >= 0]
  float acceleration = 8.0f;
  /// Metres short of the destination where the agent brakes to a stop. [Limit: >= 0]
  float stoppingDistance = 0.0f;
  /// Metres kept from other agents. [Limit: 0.05 to 2]
  float radius = 0.5f;
  /// Metres of the agent's height, for avoidance. [Limit: > 0]
  float height = 2.0f;
  /// Metres from the mesh surface up to the object's position.
  float baseOffset = 0.0f;
  /// Turns the object towards its motion at angularSpeed.
  bool updateRotation = true;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  /// Brakes to a stop when set and moves on when cleared; the destination is kept either way.
  bool isStopped = false;

  /// Asks for a path to point; a point off the mesh stands for the reachable mesh point nearest to
  /// it. False when the agent is switched off.
  bool SetDestination(Vector3 point);
  /// Drops the destination and the path; the agent brakes to a stop.
  void ResetPath();
  /// Moves the agent to the mesh point nearest to point (within 2 m) at once, dropping its path.
  /// False, and nothing moves, when the mesh has no point that near.
  bool Warp(Vector3 point);

  /// The mesh point the agent is heading for (the requested point until the request is taken up).
  Vector3 destination() const { return destination_; }
  /// Metres left along the path; infinity while the path is pending, 0 without a destination.
  float remainingDistance() const;
  /// True once a path to the destination is known (also while stopped or arrived).
  bool hasPath() const { return hasPath_; }
  /// True from SetDestination until its path is known.
  bool pathPending() const { return pathPending_; }
  /// Complete, Partial (the destination cannot be reached; the path ends nearest to it) or Invalid.
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  /// World-space velocity in m/s from the last frame.
  Vector3 velocity() const { return velocity_; }
  /// True while the agent is on the mesh as a crowd member.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  // Crowd membership and requests, kept by NavigationSystem.
  int crowdIndex_ = -1;
  bool wantsDestination_ = false;  // a destination is set
  bool requestQueued_ = false;     // set but not yet handed to the crowd
  bool braking_ = false;           // within stoppingDistance: held at zero speed
  Vector3 requested_{0};
  Vector3 submitted_{0};  // the request last handed to the crowd
  Vector3 destination_{0};
  uint64_t writtenVersion_ = 0;     // transform version after the crowd last wrote it
  Vector3 writtenPosition_{0};      // and the position it wrote
  uint64_t warnedVersion_ = UINT64_MAX;
  // What the last frame found.
  Vector3 velocity_{0};
  float remaining_ = 0;
  bool hasPath_ = false;
  bool pathPending_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
  // Crowd parameters last applied, to notice field changes.
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  int appliedAvoidance_ = -1;
};

}  // namespace engine
