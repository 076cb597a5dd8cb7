// The one uniform source that the game's rolls and level-ups draw from.
#pragma once

#include <cstdint>
#include <functional>

namespace DefaultNamespace {

// A draw in [min, max], both ends included.
using UniformDraw = std::function<float(float min, float max)>;

// The playing world installs its own source; without one, a fixed-seed generator of this module
// serves, so that the rules stay usable (and repeatable) without a world.
void setSharedRandom(UniformDraw draw);
// Drops an installed source and reseeds the fallback generator.
void resetSharedRandom(std::uint32_t seed = 5489u);
float sharedRandomRange(float min, float max);

}  // namespace DefaultNamespace
