#include "game/progression/value_range.h"

#include "game/progression/shared_random.h"

namespace DefaultNamespace {

float ValueRange::GetRandomValue() const { return sharedRandomRange(min, max); }

}  // namespace DefaultNamespace
