// Physics and render layers 0-31 by name, and tags.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::layers {

inline constexpr int kDefault = 0;
inline constexpr int kTransparentFx = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kLaser = 8;
inline constexpr int kPlayer = 9;
// Level geometry that a follow camera keeps out of (buildings), apart from what merely moves
// about (cars, loose pieces).
inline constexpr int kObstacle = 10;
// Loose pieces of broken objects: scenes may keep them from colliding with one another.
inline constexpr int kDebris = 11;
inline constexpr int kCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The layer of a name ("Laser" is 8, "Player" 9), or -1 for a name no layer has.
int byName(std::string_view name);
// The name of a layer, or "" for an unnamed one.
std::string nameOf(int layer);
// A bit mask with the bits of the named layers (unknown names add nothing).
uint32_t mask(std::initializer_list<std::string_view> names);
constexpr uint32_t bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }

}  // namespace platform::layers
