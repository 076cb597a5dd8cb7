// Three-component float vector in a left-handed frame: x right, y up, z forward.
#pragma once

#include <cmath>

#include "platform/math/scalar.h"
#include "platform/math/vec2.h"

namespace platform {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Exact component equality; use coincident() for the tolerant test.
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 xy() const { return {x, y}; }
  // (x·x + y·y) + z·z, in this order.
  float sqrMagnitude() const { return (x * x + y * y) + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The unit vector; the zero vector when the length is at most 1e-5.
  Vec3 normalized() const {
    float m = magnitude();
    return m > math::kNormalizeEpsilon ? *this / m : Vec3{};
  }
  void normalize() { *this = normalized(); }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  // (x·x' + y·y') + z·z', in this order.
  static float dot(Vec3 a, Vec3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
  static Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vec3 max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static bool coincident(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < math::kCoincidentSqr; }

  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
  static Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }

  // Moves a towards b by at most maxDelta, never past it.
  static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float sqr = d.sqrMagnitude();
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
    float dist = std::sqrt(sqr);
    return current + d / dist * maxDelta;
  }

  static Vec3 clampMagnitude(Vec3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
  }

  static Vec3 project(Vec3 v, Vec3 onNormal) {
    float sqr = dot(onNormal, onNormal);
    if (sqr < math::kCoincidentSqr) return zero();
    return onNormal * (dot(v, onNormal) / sqr);
  }
  static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    float sqr = dot(planeNormal, planeNormal);
    if (sqr < math::kCoincidentSqr) return v;
    return v - planeNormal * (dot(v, planeNormal) / sqr);
  }
  static Vec3 reflect(Vec3 direction, Vec3 normal) { return normal * (-2.0f * dot(normal, direction)) + direction; }

  // Unsigned angle in degrees; 0 when the product of the squared lengths is below 1e-15.
  static float angle(Vec3 from, Vec3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < math::kAngleEpsilonSqr) return 0.0f;
    float c = math::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(c))) * math::kRad2Deg;
  }
  // Angle in degrees, negative when the turn from `from` to `to` is clockwise about `axis`
  // (left-handed); at 0 and 180 degrees, where the cross product vanishes, the sign is positive.
  static float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float unsignedAngle = angle(from, to);
    Vec3 c = cross(from, to);
    return unsignedAngle * math::sign(dot(axis, c));
  }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace platform
