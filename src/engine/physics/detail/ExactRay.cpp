/*
 * Tests rays against boxes, spheres and capsules in closed form and double precision, within
 * Bullet's broadphase walk. ExactRayTest starts the walk; the callback splits each object that
 * passes the filter into parts, moves the ray into each part's space and asks ExactRay for the
 * first hit. Unknown from a single part hands the whole object to Bullet's own test. Fractions run
 * from 0 to 1 along the whole ray, so hits from either path compare directly.
 */
#include "physics/detail/ExactRay.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

using Result = ShapeRay::Result;

struct V {
  double x, y, z;
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};
V Of(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V Add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V Scale(V a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
btVector3 Bt(V v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

ShapeRay Hit(double t, V normal) {
  const double length = std::sqrt(Dot(normal, normal));
  return {Result::Hit, t, Bt(length > 0 ? Scale(normal, 1 / length) : normal)};
}
const ShapeRay kMiss{Result::Miss, 1, btVector3(0, 0, 0)};
const ShapeRay kUnknown{};

// Cuts the span [0, 1] down by the slab of each axis; the last face to raise near is the one
// entered. For half.x = 1, f.x = -3 and d.x = 4, with y and z centred, t1 is 0.5 and t2 is 1: a
// hit at 0.5 with normal (-1, 0, 0).
ShapeRay Box(V half, V f, V d) {
  if (std::abs(f.x) <= half.x && std::abs(f.y) <= half.y && std::abs(f.z) <= half.z) return kUnknown;
  double near = 0, far = 1;
  int axis = -1;
  double sign = 0;
  for (int i = 0; i < 3; ++i) {
    const double h = half[i], o = f[i], dir = d[i];
    // Parallel to this pair of faces: the division below would blow up, and the ray either stays
    // between them or misses.
    if (std::abs(dir) < 1e-15) {
      if (o < -h || o > h) return kMiss;
      continue;
    }
    double t1 = (-h - o) / dir, t2 = (h - o) / dir;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > near) near = t1, axis = i, sign = dir > 0 ? -1 : 1;
    far = std::min(far, t2);
    if (near > far) return kMiss;
  }
  if (axis < 0) return kMiss;
  V n{0, 0, 0};
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  return Hit(near, n);
}

// First hit of a sphere about `centre` for a start outside it; a miss otherwise.
ShapeRay Sphere(V centre, double r, V f, V d) {
  // Solves |m + t d| = r, with b as half the linear term. For r = 1, a start at z = -3 and d.z =
  // 4: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 = 0.5.
  const V m = Sub(f, centre);
  const double a = Dot(d, d), b = Dot(m, d), c = Dot(m, m) - r * r;
  const double disc = b * b - a * c;
  if (a <= 0 || disc < 0) return kMiss;
  const double t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > 1) return kMiss;
  return Hit(t, Add(m, Scale(d, t)));
}

// Keeps the nearest of up to three hits: the side and the two end spheres. halfHeight reaches from
// the middle to an end centre, without the cap.
ShapeRay Capsule(int axis, double r, double halfHeight, V f, V d) {
  // Inside: nearer the core segment than the radius.
  const double along = std::clamp(f[axis], -halfHeight, halfHeight);
  V core{0, 0, 0};
  (axis == 0 ? core.x : axis == 1 ? core.y : core.z) = along;
  const V off = Sub(f, core);
  if (Dot(off, off) <= r * r) return kUnknown;
  ShapeRay best = kMiss;
  auto keep = [&](const ShapeRay& h) {
    if (h.result == Result::Hit && (best.result != Result::Hit || h.fraction < best.fraction)) best = h;
  };
  // The side: a cylinder about the axis, where it lies between the end centres.
  auto flat = [&](V v) {
    V p = v;
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = 0;
    return p;
  };
  const V fp = flat(f), dp = flat(d);
  const double a = Dot(dp, dp), b = Dot(fp, dp), c = Dot(fp, fp) - r * r;
  const double disc = b * b - a * c;
  // With a near zero the ray runs along the axis and can enter only through an end.
  if (a > 1e-30 && disc >= 0) {
    const double t = (-b - std::sqrt(disc)) / a;
    const V p = Add(f, Scale(d, t));
    // A side hit beyond the end centres is dropped: with halfHeight 1, one at 1.2 is left to the
    // end spheres.
    if (t >= 0 && t <= 1 && std::abs(p[axis]) <= halfHeight) keep(Hit(t, flat(p)));
  }
  // Whole spheres will do: their inner halves lie within the capsule, so a hit there cannot come
  // before the true entry.
  for (double end : {-halfHeight, halfHeight}) {
    V centre{0, 0, 0};
    (axis == 0 ? centre.x : axis == 1 ? centre.y : centre.z) = end;
    keep(Sphere(centre, r, f, d));
  }
  return best;
}

bool Unscaled(const btCollisionShape& shape) {
  const btVector3& s = shape.getLocalScaling();
  return s.x() == 1 && s.y() == 1 && s.z() == 1;
}

// Replaces the broadphase pass of btCollisionWorld::rayTest; the set-up is the same as Bullet's own.
struct ExactRayCallback : btBroadphaseRayCallback {
  ExactRayCallback(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& results)
      : from(rayFrom), to(rayTo), result(results) {
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The ray's length, as dir is a unit vector: from the origin to (0, 3, 4) it is 5. The
    // broadphase uses it as the far limit.
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (result.needsCollision(object->getBroadphaseHandle())) Test(*object);
    return true;
  }

  // Each part's hit is reported as Bullet reports a compound's: the part's index as the triangle index.
  void Test(btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    struct Part {
      const btCollisionShape* shape;
      btTransform pose;
      int index;
    };
    Part parts[16];
    int count = 0;
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      if (compound->getNumChildShapes() > 16 || !Unscaled(*compound)) return Bullet(object);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        parts[count++] = {compound->getChildShape(i), pose * compound->getChildTransform(i), i};
    } else {
      parts[count++] = {shape, pose, -1};
    }
    ShapeRay hits[16];
    // Every part is tested before a hit is reported; otherwise a late Unknown would send the
    // object to Bullet after some of its hits were already given.
    for (int i = 0; i < count; ++i) {
      const btTransform inverse = parts[i].pose.inverse();
      hits[i] = ExactRay(*parts[i].shape, inverse * from, inverse * to);
      if (hits[i].result == Result::Unknown) return Bullet(object);
    }
    for (int i = 0; i < count; ++i) {
      // The closest fraction is read afresh for each part, since addSingleResult may have lowered
      // it.
      if (hits[i].result != Result::Hit || btScalar(hits[i].fraction) >= result.m_closestHitFraction) continue;
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = parts[i].index;
      const btVector3 normal = parts[i].pose.getBasis() * hits[i].normal;
      btCollisionWorld::LocalRayResult local(&object, parts[i].index >= 0 ? &info : nullptr, normal,
                                            btScalar(hits[i].fraction));
      result.addSingleResult(local, true);
    }
  }

  void Bullet(btCollisionObject& object) {
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), result);
  }

  btVector3 from, to;
  btTransform fromTransform, toTransform;
  btCollisionWorld::RayResultCallback& result;
};

}  // namespace

ShapeRay ExactRay(const btCollisionShape& shape, const btVector3& from, const btVector3& to) {
  if (!Unscaled(shape)) return kUnknown;
  // d keeps the ray's full length, so t is the fraction itself: 0.25 on an 8 m ray is 2 m from the
  // start.
  const V f = Of(from), d = Sub(Of(to), f);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return Box(Of(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()), f, d);
    case SPHERE_SHAPE_PROXYTYPE: {
      const double r = static_cast<const btSphereShape&>(shape).getRadius();
      if (Dot(f, f) <= r * r) return kUnknown;
      return Sphere({0, 0, 0}, r, f, d);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return Capsule(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), f, d);
    }
    default:
      return kUnknown;
  }
}

void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result) {
  ExactRayCallback callback(from, to, result);
  // The zero bounds give the ray no thickness.
  world.getBroadphase()->rayTest(from, to, callback, btVector3(0, 0, 0), btVector3(0, 0, 0));
}

}  // namespace engine::detail
