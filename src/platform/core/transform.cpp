/*
 * Keeps a local pose for each transform and works out world poses on demand through the parent
 * links, with nothing cached. World setters convert into the parent's space and then write the
 * local fields. The pose setters and setParent call markChanged, which raises the counters of the
 * whole branch for code that polls them. After a re-parent the world also works out the branch's
 * active state again.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace platform {

Transform* Transform::child(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->object().name == name) return c;
  return nullptr;
}

int Transform::siblingIndex() const {
  // A root reports 0, just as a first child does.
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

bool Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return true;
  // isChildOf counts a transform as its own child, so this refuses both itself and its
  // descendants. A cycle would make the upward walks endless.
  if (parent && parent->isChildOf(*this)) return false;
  if (object().destroyed_ || (parent && parent->object().destroyed_)) return false;
  if (parent && parent->object().isTemplate() != object().isTemplate()) return false;
  // Read before the links change; afterwards these getters would go through the new parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (keepWorld) {
    if (parent) {
      localPosition_ = parent->inverseTransformPoint(worldPos);
      localRotation_ = (parent->rotation().inverse() * worldRot).normalized();
      // Uses parent_, which is the new parent by now: world scale 1 under a parent of scale 2 is
      // stored as 0.5.
      setLossyScale(worldScale);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Counted as a scale change even when the local pose stays, since the new parent's scale may
  // differ.
  markChanged(true);
  object().world().refreshHierarchy(object());
  return true;
}

void Transform::markChanged(bool scale) {
  ++anyChangeCount_;
  ++changeCount_;
  if (scale) ++scaleChangeCount_;
  for (Transform* c : children_) c->markChanged(scale);
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markChanged(false);
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = q;
  markChanged(false);
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markChanged(true);
}

void Transform::setLocalPose(Vec3 p, const Quat& q) {
  localPosition_ = p;
  localRotation_ = q;
  markChanged(false);
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Mat4 Transform::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

void Transform::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markChanged(false);
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
  markChanged(false);
}

void Transform::setPositionAndRotation(Vec3 p, const Quat& q) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
  markChanged(false);
}

void Transform::setLossyScale(Vec3 s) {
  Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
  // World scale 3 under a parent axis of 2 stores 1.5; a parent axis of 0 stores 0 instead of
  // dividing by zero.
  localScale_ = {ps.x != 0 ? s.x / ps.x : 0.0f, ps.y != 0 ? s.y / ps.y : 0.0f, ps.z != 0 ? s.z / ps.z : 0.0f};
  markChanged(true);
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // A point almost at the transform's own position gives no direction to face, so the rotation
  // stays.
  if (dir.sqrMagnitude() < math::kCoincidentSqr) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

}  // namespace platform
