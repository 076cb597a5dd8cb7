// Unit quaternions for rotations in the left-handed frame (x right, y up, z forward).
#pragma once

#include "platform/math/vec3.h"

namespace platform {

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  constexpr bool operator==(const Quat&) const = default;

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a vector.
  Vec3 operator*(Vec3 v) const;

  Quat normalized() const;
  Quat inverse() const;
  bool isFinite() const;
  // Euler angles in degrees, each in [0, 360), as applied z first, then x, then y.
  Vec3 eulerAngles() const;

  static float dot(const Quat& a, const Quat& b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
  // Rotation of `degrees` about `axis` (any length; a zero axis gives the identity).
  static Quat angleAxis(float degrees, Vec3 axis);
  // Rotation by z degrees about z, then x about x, then y about y.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Rotation whose forward (z) is `forward` and whose up leans towards `up`. A zero forward gives
  // the identity; a forward along `up` still gives a finite rotation.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat fromToRotation(Vec3 from, Vec3 to);
  // Angle in degrees between two rotations; 0 when they are (nearly) the same.
  static float angle(const Quat& a, const Quat& b);
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
  static Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
};

}  // namespace platform
