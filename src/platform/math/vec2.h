// Two-component float vector.
#pragma once

#include <cmath>

#include "platform/math/scalar.h"

namespace platform {

// Gives a pair of floats value arithmetic, with lengths and blending built on the same operators.
// Two comparisons exist side by side: == is exact, while coincident() accepts differences shorter
// than 1e-5. Division does not check for zero, but normalized() tests the length before it
// divides.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 one() { return {1.0f, 1.0f}; }

  // Any index other than 0 selects y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact component equality; use coincident() for the tolerant test.
  constexpr bool operator==(const Vec2&) const = default;

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vec2 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-5 give the zero vector, so callers can test for a missing direction. For
    // (3, 4) the length is 5 and the result (0.6, 0.8).
    return m > math::kNormalizeEpsilon ? *this / m : Vec2{};
  }

  static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static Vec2 lerp(Vec2 a, Vec2 b, float t) {
    // Clamping stops the blend at the endpoints: from 2 to 6, t = 1.5 gives 6, not 8.
    t = math::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Compares squared lengths, which avoids a square root.
  static bool coincident(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < math::kCoincidentSqr; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace platform
