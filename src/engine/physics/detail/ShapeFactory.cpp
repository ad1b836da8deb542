/*
 * Turns a collider's shape description and a scale into a Bullet shape, with the offset of its
 * centre and the radius of a sphere that fits inside. Boxes, spheres and capsules have a floor on
 * their size, so they yield a shape even at zero scale. A mesh without usable triangles leaves the
 * shape null, which callers must check.
 */
#include "physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "physics/MeshCollider.h"
#include "physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

// Below this a dimension is treated as this: Bullet needs some volume to work with.
constexpr float kMinExtent = 1e-3f;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btConvexShape> Capsule(int direction, float radius, float cylinder) {
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, Vector3 scale) {
  BuiltShape out;
  const ColliderShape s = collider.shape();
  const Vector3 absScale = glm::abs(scale);
  // The signed scale mirrors the centre too: x = 1 at scale -2 lands at -2.
  out.center = ToBt(s.center * scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = glm::max(glm::abs(s.extent * scale) * 0.5f, Vector3(kMinExtent));
      float smallest = std::min({half.x, half.y, half.z});
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet rounds box edges by the margin; keep it small against thin boxes (walls, gun barrels).
      box->setMargin(std::min(0.04f, smallest * 0.25f));
      out.innerRadius = smallest;
      out.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
      // 1.5.
      float r = std::max(s.extent.x * std::max({absScale.x, absScale.y, absScale.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      out.innerRadius = r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float along = absScale[axis];
      float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
      float r = std::max(s.extent.x * across, kMinExtent);
      // Bullet's capsule height leaves out the caps, so they come off the full length: radius 0.5
      // and length 2 give 1. A capsule squashed shorter than its caps ends as a sphere.
      float cylinder = std::max(s.extent.y * along - 2 * r, 0.0f);
      out.shape = Capsule(axis, r, cylinder);
      out.innerRadius = r;
      break;
    }
    case ColliderShape::Kind::Mesh: {
      // The vertices themselves are scaled below, so a mesh needs no offset.
      out.center = btVector3(0, 0, 0);
      out.convex = false;
      const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
      std::vector<Vector3> vertices;
      std::vector<int> triangles;
      if (!mesh || !mesh->LocalMesh(vertices, triangles)) break;
      auto data = std::make_unique<btTriangleMesh>();
      int n = int(vertices.size());
      for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // refused at load; never trusted here
        data->addTriangle(ToBt(vertices[size_t(a)] * scale), ToBt(vertices[size_t(b)] * scale),
                          ToBt(vertices[size_t(c)] * scale), true);
      }
      if (data->getNumTriangles() == 0) break;
      // The shape only points at the triangle data, so out.mesh has to live as long as the shape
      // is used.
      out.shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
      out.mesh = std::move(data);
      out.innerRadius = 0;
      break;
    }
  }
  return out;
}

}  // namespace engine::detail
