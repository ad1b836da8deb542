#include "app/autoplay/HazardAvoidance.h"

#include <algorithm>

#include "combat/MinesController.h"
#include "core/World.h"
#include "physics/BoxCollider.h"

namespace app {

namespace {

using engine::Vector3;

/// Whether point lies within the box collider's volume grown by margin metres on every side.
bool InsideGrown(const engine::BoxCollider& box, Vector3 point, float margin) {
  const engine::Transform& t = box.transform();
  const Vector3 local = t.InverseTransformPoint(point) - box.center;
  const Vector3 scale = glm::max(glm::abs(t.lossyScale()), Vector3(1e-4f));
  const Vector3 half = box.size * 0.5f + Vector3(margin) / scale;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y + 2 / scale.y && std::abs(local.z) <= half.z;
}

/// Metres from a mine's centre to the edge of its trigger volume, across the ground (1 m without a box).
float TriggerReach(const combat::MinesController& mine) {
  for (const engine::BoxCollider* box : mine.gameObject().GetComponents<engine::BoxCollider>())
    if (box->isTrigger) {
      const Vector3 size = box->size * glm::abs(box->transform().lossyScale());
      return 0.5f * std::max(size.x, size.z) + glm::length(Vector3(box->center.x, 0, box->center.z));
    }
  return 1;
}

template <class F>
void ForEachBeam(engine::World& world, const engine::GameObject* within, F&& f) {
  for (engine::GameObject* beam : world.FindGameObjectsWithTag("Lazer")) {
    if (within && !beam->transform().IsChildOf(within->transform())) continue;
    for (engine::BoxCollider* box : beam->GetComponents<engine::BoxCollider>())
      if (box->isTrigger && box->enabled()) f(*box);
  }
}

}  // namespace

Vector3 AvoidHazards(engine::World& world, const engine::GameObject* within, Vector3 position, Vector3 walk) {
  if (walk == Vector3(0)) return walk;
  // Feet level is where the beams' volumes start; test a little above the ground.
  const Vector3 body = position + Vector3(0, 1, 0);
  bool inside = false, ahead = false;
  ForEachBeam(world, within, [&](const engine::BoxCollider& box) {
    if (InsideGrown(box, body, 0)) inside = true;
    for (float d = 0.2f; d <= kLaserLookAhead; d += 0.2f)
      if (InsideGrown(box, body + walk * d, kWalkerRadius)) ahead = true;
  });
  if (ahead && !inside) return Vector3(0);

  Vector3 bent = walk;
  std::vector<combat::MinesController*> mines =
      within ? within->GetComponentsInChildren<combat::MinesController>() : world.FindObjectsOfType<combat::MinesController>();
  for (combat::MinesController* mine : mines) {
    if (mine->spent()) continue;
    Vector3 away = position - mine->transform().position();
    away.y = 0;
    const float distance = glm::length(away);
    const float keep = TriggerReach(*mine) + kWalkerRadius + kHazardMargin;
    if (distance > keep + 1.5f || distance < 1e-3f) continue;
    away /= distance;
    // Only mines the walk heads towards matter; passing one behind costs nothing.
    if (glm::dot(away, walk) > 0.3f) continue;
    const float push = std::clamp((keep + 1.5f - distance) / 1.5f, 0.0f, 1.5f);
    bent += away * push;
  }
  bent.y = 0;
  const float length = glm::length(bent);
  return length > 1e-3f ? bent / length : Vector3(0);
}

}  // namespace app
