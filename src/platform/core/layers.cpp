/*
 * Translates between layer numbers and names through one fixed table, built on first use, and
 * combines named layers into a bit mask.
 */
#include "platform/core/layers.h"

#include <array>

namespace platform::layers {
namespace {
const std::array<std::string_view, kCount>& names() {
  static const std::array<std::string_view, kCount> table = [] {
    std::array<std::string_view, kCount> t{};
    t[kDefault] = "Default";
    t[kTransparentFx] = "TransparentFX";
    t[kIgnoreRaycast] = "Ignore Raycast";
    t[kWater] = "Water";
    t[kUi] = "UI";
    t[kLaser] = "Laser";
    t[kPlayer] = "Player";
    t[kObstacle] = "Obstacle";
    t[kDebris] = "Debris";
    return t;
  }();
  return table;
}
}  // namespace

int byName(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names()[i] == name) return i;
  return -1;
}

std::string nameOf(int layer) { return layer >= 0 && layer < kCount ? std::string(names()[layer]) : std::string(); }

uint32_t mask(std::initializer_list<std::string_view> list) {
  uint32_t m = 0;
  // An unknown name gives -1, for which bit returns 0. "Laser" and "Player" give 256 | 512 = 768.
  for (auto n : list) m |= bit(byName(n));
  return m;
}

}  // namespace platform::layers
