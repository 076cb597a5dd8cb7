#include "platform/core/json_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

double floatForJson(float f) {
  if (std::isnan(f)) return 0.0;
  if (std::isinf(f)) return f > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double shortest = 0.0;
  if (ec == std::errc{} && std::from_chars(buf, end, shortest).ec == std::errc{} &&
      static_cast<float>(shortest) == f && std::signbit(shortest) == std::signbit(f)) {
    return shortest;  // the JSON writer prints this double in its own shortest form
  }
  return static_cast<double>(f);
}

std::optional<float> floatFromJson(double d) {
  // From halfway between the largest float and 2^128 up, the conversion would give infinity.
  constexpr double kFirstOverflowing = 0x1.ffffffp127;
  if (!std::isfinite(d) || std::fabs(d) >= kFirstOverflowing) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<std::int64_t> integerFromDouble(double d) {
  // 2^63 itself is out of range; every double below it in magnitude converts exactly.
  if (std::floor(d) != d || !(std::fabs(d) < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

}  // namespace platform
