/*
 * Describes the physics components to the TypeRegistry: each gets a name, its settable fields and
 * a check that reports bad values through a Validator. The checks only report and never correct a
 * value. They are the first guard for the simulation, which applies limits of its own at run time:
 * PhysicsWorld raises a dynamic mass to a small minimum and leaves out a mesh under a dynamic
 * body.
 */
#include "physics/PhysicsTypes.h"

#include <fmt/format.h>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/TypeRegistry.h"

namespace engine {

template <>
struct EnumNames<CollisionDetectionMode> {
  static constexpr std::pair<const char*, CollisionDetectionMode> values[] = {
      {"Discrete", CollisionDetectionMode::Discrete},
      {"Continuous", CollisionDetectionMode::Continuous},
      {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
      {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}};
};

namespace {

// Written as a negated >= so that NaN, which fails every comparison, is reported as well. A value
// equal to the limit passes.
void AtLeast(Validator& v, const char* field, float value, float least) {
  if (!(value >= least)) v.Error(field, fmt::format("must be at least {}, got {}", least, value));
}

// Adds the fields inherited from Collider ahead of the type's own, so the solid collider types
// share one spelling of them.
template <class T>
TypeBuilder<T> ColliderFields(TypeBuilder<T> b) {
  b.Field("isTrigger", &Collider::isTrigger).Field("Walkable", &Collider::Walkable);
  return b;
}

// Checks the data source, the index list and the carrying Rigidbody in turn without stopping at
// the first problem, so one pass can report several.
void CheckMesh(const MeshCollider& m, Validator& v) {
  // The Rigidbody error below has no field of its own, so it is pinned on whichever field supplies
  // the geometry.
  const char* dataField = m.primitive.empty() ? "vertices" : "primitive";
  if (!m.primitive.empty()) {
    if (!MeshCollider::KnownPrimitive(m.primitive))
      v.Error("primitive", fmt::format("unknown primitive '{}' (Plane or Cube)", m.primitive));
    if (!m.vertices.empty() || !m.triangles.empty())
      v.Error("primitive", "give a primitive or vertices and triangles, not both");
  } else if (m.vertices.empty() || m.triangles.empty()) {
    v.Error("vertices", "a MeshCollider needs a primitive or vertices and triangles");
  }
  // For example, 7 indices leave a remainder of 1 and are reported.
  if (m.triangles.size() % 3 != 0)
    v.Error("triangles", fmt::format("{} indices do not make whole triangles", m.triangles.size()));
  int reported = 0;
  // At most 8 bad indices are reported, so a broken mesh with thousands of them does not flood the
  // output.
  for (size_t i = 0; i < m.triangles.size() && reported < 8; ++i) {
    const int index = m.triangles[i];
    // With 4 vertices the valid indices are 0 to 3. The sign is tested before the cast, since a
    // negative int turns into a huge size_t.
    if (index >= 0 && size_t(index) < m.vertices.size()) continue;
    v.Error(fmt::format("triangles[{}]", i), fmt::format("index {} is out of range: {} vertices", index, m.vertices.size()));
    ++reported;
  }
  // Only the nearest Rigidbody counts, starting at the mesh's own object: the loop ends there
  // whether or not it is kinematic.
  for (const Transform* t = &v.object().transform(); t; t = t->parent())
    if (const Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) {
      if (!rb->isKinematic)
        v.Error(dataField, fmt::format("a MeshCollider cannot move with the dynamic Rigidbody on '{}' (make it kinematic)",
                                       t->gameObject().path()));
      break;
    }
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Field("swept", &Rigidbody::swept)
      .Validate([](const Rigidbody& rb, Validator& v) {
        if (rb.swept && rb.isKinematic) v.Error("swept", "a kinematic body follows its transform: it cannot be swept");
        // A kinematic body may have any mass, because ApplySettings gives Bullet 0 for it. The
        // negated test also catches NaN.
        if (!rb.isKinematic && !(rb.mass > 0))
          v.Error("mass", fmt::format("must be above 0 unless the body is kinematic, got {}", rb.mass));
        AtLeast(v, "drag", rb.drag, 0);
        AtLeast(v, "angularDrag", rb.angularDrag, 0);
      });

  ColliderFields(registry.Register<BoxCollider>("BoxCollider"))
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Validate([](const BoxCollider& c, Validator& v) {
        // Zero is accepted: a box may be flat.
        if (c.size.x < 0 || c.size.y < 0 || c.size.z < 0)
          v.Error("size", fmt::format("sizes must not be negative, got [{}, {}, {}]", c.size.x, c.size.y, c.size.z));
      });

  ColliderFields(registry.Register<SphereCollider>("SphereCollider"))
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius)
      .Validate([](const SphereCollider& c, Validator& v) { AtLeast(v, "radius", c.radius, 0); });

  ColliderFields(registry.Register<CapsuleCollider>("CapsuleCollider"))
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction)
      .Validate([](const CapsuleCollider& c, Validator& v) {
        AtLeast(v, "radius", c.radius, 0);
        AtLeast(v, "height", c.height, 0);
        if (c.direction < 0 || c.direction > 2) v.Error("direction", fmt::format("is 0 (X), 1 (Y) or 2 (Z), got {}", c.direction));
      });

  ColliderFields(registry.Register<MeshCollider>("MeshCollider"))
      .Field("primitive", &MeshCollider::primitive)
      .Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles)
      .Validate(CheckMesh);

  // Does not go through ColliderFields, so isTrigger and Walkable are not among its fields.
  // CreatePart never makes a controller a trigger either.
  registry.Register<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance)
      .Validate([](const CharacterController& c, Validator& v) {
        // Stricter than the other colliders, whose radius may be 0.
        if (!(c.radius > 0)) v.Error("radius", fmt::format("must be above 0, got {}", c.radius));
        AtLeast(v, "height", c.height, 0);
        AtLeast(v, "stepOffset", c.stepOffset, 0);
        AtLeast(v, "skinWidth", c.skinWidth, 0);
        AtLeast(v, "minMoveDistance", c.minMoveDistance, 0);
        // Both ends are allowed and NaN is reported. Move clamps the limit to the same range
        // before using it.
        if (!(c.slopeLimit >= 0 && c.slopeLimit <= 90))
          v.Error("slopeLimit", fmt::format("is 0 to 90 degrees, got {}", c.slopeLimit));
      });
}

}  // namespace engine
