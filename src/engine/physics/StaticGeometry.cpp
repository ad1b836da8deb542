/*
 * Gathers the colliders under a set of roots, drops those that cannot be static ground, and joins
 * the triangles of the rest into one world-space soup. LocalTriangles makes each collider's
 * vertices and indices and reports through scaled whether the scale is already in them. The
 * collecting loop picks the vertex transform by that flag and shifts the indices to their place in
 * the soup.
 */
#include "physics/StaticGeometry.h"

#include <algorithm>

#include "core/World.h"
#include "physics/CharacterController.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Primitives.h"

namespace engine {
namespace {

/// Local-space triangles of a collider (after scale for round shapes), and whether they still need the scale.
bool LocalTriangles(const Collider& c, Vector3 scale, std::vector<Vector3>& v, std::vector<int>& t, bool& scaled) {
  const ColliderShape s = c.shape();
  scaled = false;
  switch (s.kind) {
    case ColliderShape::Kind::Box: detail::AppendBox(s.center, s.extent, v, t); return true;
    case ColliderShape::Kind::Mesh: {
      const auto* mesh = dynamic_cast<const MeshCollider*>(&c);
      return mesh && mesh->LocalMesh(v, t);
    }
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: {
      // Round shapes scale as the physics does: the radius by the largest cross axis.
      const Vector3 a = glm::abs(scale);
      const int axis = s.kind == ColliderShape::Kind::Sphere ? 1 : std::clamp(s.direction, 0, 2);
      float radius, half = 0;
      if (s.kind == ColliderShape::Kind::Sphere) {
        radius = s.extent.x * std::max({a.x, a.y, a.z});
      } else {
        const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
        radius = s.extent.x * across;
        // Half the length between the cap centres: extent.x 0.5 and extent.y 2 at unit scale give
        // 2 * 0.5 - 0.5 = 0.5. A capsule shorter than its caps is clamped to 0 and becomes a
        // sphere.
        half = std::max(s.extent.y * a[axis] * 0.5f - radius, 0.0f);
      }
      detail::AppendLathe(axis, radius, half, v, t);
      for (Vector3& p : v) p += s.center * scale;
      scaled = true;
      return true;
    }
  }
  return false;
}

}  // namespace

TriangleSoup CollectWalkableGeometry(World& world) { return CollectWalkableGeometryIn(world.roots()); }

TriangleSoup CollectWalkableGeometryIn(const std::vector<GameObject*>& roots) {
  TriangleSoup soup;
  std::vector<Vector3> v;
  std::vector<int> t;
  std::vector<Collider*> colliders;
  for (GameObject* root : roots)
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) colliders.push_back(c);
  for (Collider* c : colliders) {
    if (!c->enabled() || c->isTrigger || !c->Walkable || c->destroyRequested()) continue;
    if (dynamic_cast<CharacterController*>(c) || c->gameObject().GetComponentInParent<Rigidbody>()) continue;
    const Transform& tr = c->transform();
    const Vector3 scale = tr.lossyScale();
    // LocalTriangles appends, and for round shapes moves everything in v, so leftovers from the
    // previous collider would be added again.
    v.clear();
    t.clear();
    bool scaled = false;
    if (!LocalTriangles(*c, scale, v, t, scaled)) continue;
    // Local indices count from 0 for each collider: with 8 vertices already in the soup, local
    // index 2 becomes 10.
    const int base = int(soup.vertices.size());
    const Vector3 position = tr.position();
    const Quaternion rotation = tr.rotation();
    // Round shapes already carry the scale, so they are only rotated and moved; TransformPoint
    // would scale them twice.
    for (const Vector3& p : v) soup.vertices.push_back(scaled ? position + rotation * p : tr.TransformPoint(p));
    // A mirroring scale turns the faces inside out; swap back so "up" stays up.
    const bool mirrored = !scaled && scale.x * scale.y * scale.z < 0;
    const int n = int(v.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      int a = t[i], b = t[i + 1], d = t[i + 2];
      // An index outside this collider's own vertices would point into another collider's or past
      // the end, so its triangle is dropped.
      if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
      if (mirrored) std::swap(b, d);
      soup.triangles.push_back({base + a, base + b, base + d});
    }
  }
  return soup;
}

}  // namespace engine
