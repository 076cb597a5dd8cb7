// Scalar helpers in 32-bit float. Constants are the 32-bit roundings the game's tuning was made with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::math {

inline constexpr float kPi = 3.14159274f;
// The 32-bit degree-to-radian factor and its inverse.
inline constexpr float kDeg2Rad = 0.0174532924f;
inline constexpr float kRad2Deg = 57.2957802f;
// Two points coincide, and a vector counts as zero, below this squared length: (1e-5)^2 in float.
inline constexpr float kCoincidentSqr = 9.99999944e-11f;
// Normalising a vector of length at most this gives the zero vector.
inline constexpr float kNormalizeEpsilon = 1e-5f;
// Below this product of squared lengths an angle between two vectors is 0.
inline constexpr float kAngleEpsilonSqr = 1e-15f;
inline constexpr float kInfinity = INFINITY;

inline float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
inline int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
inline float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float value) { return a != b ? clamp01((value - a) / (b - a)) : 0.0f; }

// Moves current towards target by at most maxDelta, never past it.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// 1 for zero and positive values, -1 for negative ones.
inline float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Equal within a relative tolerance scaled to the magnitudes, with a floor near zero.
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.0f);
}

// Wraps t into [0, length).
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest difference between two angles in degrees, in [-180, 180].
inline float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

inline float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Rounds to the nearest integer; an exact half goes to the even one.
inline float roundHalfEven(float value) { return std::nearbyint(value); }
inline int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

inline bool isFinite(float value) { return std::isfinite(value); }

}  // namespace platform::math
