// The pose of a scene object in its parent's space, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/mat4.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the world pose stays, else the local pose does. A parent that is
  // this transform or one of its descendants, a destroyed one, or one on the other side of the
  // template/scene line is refused (false).
  bool setParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;
  // The first direct child with this name, or nullptr.
  Transform* find(std::string_view name) const;
  int siblingIndex() const;

  // ---- local pose ----
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  void setLocalPose(Vec3 p, const Quat& q);

  // ---- world pose ----
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  // World scale ignoring any skew from rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(const Quat& q);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void setPositionAndRotation(Vec3 p, const Quat& q);
  // Sets the local scale so that lossyScale() gives `s` (a zero parent axis gives 0 there).
  void setLossyScale(Vec3 s);

  Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().multiplyPoint3x4(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().multiplyPoint3x4(p); }
  // Rotation only, no scale.
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
  // Rotation and scale, no translation.
  Vec3 transformVector(Vec3 v) const { return localToWorld().multiplyVector(v); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
  void translate(Vec3 delta) { setPosition(position() + delta); }
  // Rotates by Euler degrees about the object's own axes.
  void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }

  // Counts every change of this transform's world pose or scale (its own or an ancestor's), so
  // physics can notice teleports and scale changes by comparing with the count it saw last.
  uint64_t changeCount() const { return changeCount_; }
  uint64_t scaleChangeCount() const { return scaleChangeCount_; }
  // Counts changes of every transform of the process, so physics can skip looking at each one
  // when none has changed since it last did.
  static uint64_t anyChangeCount() { return anyChangeCount_; }

 private:
  friend class World;
  void markChanged(bool scale);
  void detachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  uint64_t changeCount_ = 0;
  uint64_t scaleChangeCount_ = 0;
  inline static uint64_t anyChangeCount_ = 0;
};

}  // namespace platform
