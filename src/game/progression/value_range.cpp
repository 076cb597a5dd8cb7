#include "game/progression/value_range.h"

#include <algorithm>

#include "platform/core/world.h"

namespace DefaultNamespace {

// The playing world's source (a fixed-seed one when there is no world). The blend of the two
// ends can round one step past an end, and off the value of a range with equal ends; the clamp
// keeps every draw inside the closed range, so an equal-ended gain adds exactly its amount.
float ValueRange::GetRandomValue() const {
  float drawn = platform::globalRandom().range(min, max);
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

}  // namespace DefaultNamespace
