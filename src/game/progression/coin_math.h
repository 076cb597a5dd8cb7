// Coin sums that saturate at the ends of int32 instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace DefaultNamespace {

constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
  std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace DefaultNamespace
