// RGBA colour in float channels, nominally 0..1.
#pragma once

#include <string>

#include "platform/math/scalar.h"

namespace platform {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  static Color lerp(Color x, Color y, float t) {
    t = math::clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  // One channel as a byte: times 255, rounded half to even, clamped to 0..255.
  static int channelByte(float c);
  // Six upper-case hexadecimal digits, red, green, blue; alpha is not written.
  std::string toHexRGB() const;
  // Parses "RRGGBB" or "RRGGBBAA", with or without a leading '#'; false on anything else.
  static bool fromHex(const std::string& text, Color& out);
};

}  // namespace platform
