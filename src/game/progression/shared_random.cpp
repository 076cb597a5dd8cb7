#include "game/progression/shared_random.h"

#include <random>
#include <utility>

namespace DefaultNamespace {
namespace {

struct SharedRandomState {
  UniformDraw installed;
  std::mt19937 fallback{5489u};
};

SharedRandomState& state() {
  static SharedRandomState s;
  return s;
}

}  // namespace

void setSharedRandom(UniformDraw draw) { state().installed = std::move(draw); }

void resetSharedRandom(std::uint32_t seed) {
  state().installed = nullptr;
  state().fallback.seed(seed);
}

float sharedRandomRange(float min, float max) {
  SharedRandomState& s = state();
  if (s.installed) return s.installed(min, max);
  // A value in [0, 1] with both ends reachable, then the same lerp the world's source uses.
  float t = static_cast<float>(static_cast<double>(s.fallback()) / 4294967295.0);
  return min + (max - min) * t;
}

}  // namespace DefaultNamespace
