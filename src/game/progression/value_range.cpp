#include "game/progression/value_range.h"

#include "platform/core/world.h"

namespace DefaultNamespace {

// The playing world's source (a fixed-seed one when there is no world). Its float draws stay
// inside the closed range, so a gain with equal ends adds exactly its amount.
float ValueRange::GetRandomValue() const { return platform::globalRandom().range(min, max); }

}  // namespace DefaultNamespace
