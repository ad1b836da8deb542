/*
 * Keeps each transform's local pose as the truth and works out the world pose only when it is
 * read. World-space setters convert through the parent and store local values, then take a stamp
 * from one global counter; readers compare the stamps up the chain with the one their cache holds.
 * Re-parenting also edits the child and root lists and ends by running the lifecycle callbacks the
 * move calls for, so objects may have changed by the time it returns.
 */
#include "core/Transform.h"

#include <algorithm>
#include <atomic>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"

namespace engine {

namespace {
std::atomic<uint64_t> writeStamps{0};
}  // namespace

void Transform::Touch() { version_ = ++writeStamps; }

// A pose cached at stamp 7 stays good when an unrelated transform takes 8, but a parent's write
// taking 9 makes the child recompute.
void Transform::Recompute() const {
  const uint64_t now = writeStamps.load();
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // The parent's point, rotation and scale products, in the order they were always taken.
    parent_->Refresh();
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  }
  cachedAt_ = now;
  cached_ = true;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * (lossyScale() * local);
}

// Undoes TransformPoint in reverse: offset, rotation, scale. With no rotation, origin x 10 and
// scale 2, world x 14 gives 4 / 2 = 2. An axis with zero scale is divided by 1 instead.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 d = glm::inverse(rotation()) * (world - position());
  auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
  return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  q = glm::normalize(q);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
  if (!parent_) {
    const auto& roots = owner_->world().roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    // A root still held by a loader is not listed and reports 0.
    return it == roots.end() ? 0 : int(it - roots.begin());
  }
  auto it = std::find(list.begin(), list.end(), this);
  return int(it - list.begin());
}

Transform* Transform::Find(std::string_view path) const { return FindPath(path, false); }

Transform* Transform::FindPath(std::string_view path, bool activeOnly) const {
  // The end of the path: for "A/B", child A is asked for "B", and its child B is asked for an
  // empty rest and returns itself.
  if (path.empty()) return const_cast<Transform*>(this);
  size_t slash = path.find('/');
  std::string_view part = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Same-named siblings are all tried: the path may run through any of them.
  for (Transform* c : children_) {
    if (c->owner_->name() != part || (activeOnly && !c->owner_->activeInHierarchy())) continue;
    if (Transform* found = c->FindPath(rest, activeOnly)) return found;
  }
  return nullptr;
}

// Counts a transform as its own child, so SetParent also refuses a transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

uint64_t Transform::version() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A removal takes the subtree it started with: nothing leaves it (it has had its OnDestroy) and
  // nothing joins it (it would go without one).
  if (owner_->dying_ || (parent && parent->owner_->dying_)) {
    Log::Errorf("Transform: cannot move '{}' while it or its new parent is being removed", owner_->name());
    return;
  }
  if (parent && parent->IsChildOf(*this)) {
    Log::Errorf("Transform: cannot parent '{}' under its own child '{}'", owner_->name(), parent->owner_->name());
    return;
  }
  // Read before the links change, since afterwards the pose could be worked out under the new
  // parent.
  Vector3 p = position();
  Quaternion r = rotation();
  World& world = owner_->world();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    world.roots();  // drops removed roots first
    auto& roots = world.roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), owner_), roots.end());
  }
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    world.roots_.push_back(owner_);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
  }
  // Needed even when the pose is not kept: the new parent's stamps may be older than the cached
  // pose, which would then pass as current.
  Touch();
  world.SyncTree(*owner_);
}

}  // namespace engine
