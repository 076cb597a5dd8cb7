// A block of a city built in code: streets, pavements, buildings of several heights, a small
// park and parked cars, under the default sun. Buildings are listed with their boxes so tests can
// tell by brute force which ground points are in their shadow.
#pragma once

#include <vector>

#include "platform/core/world.h"
#include "platform/math/bounds.h"

namespace screenshots {

struct CityBlock {
  std::vector<platform::Bounds> buildings;  // world boxes of everything standing on the ground
  platform::Bounds park;                    // open ground among the buildings
};

// Builds the block around the origin with a main camera looking down on it from the south west.
CityBlock buildCityBlock(platform::World& world);

// True when the segment from `a` to `b` passes through one of the boxes.
bool segmentHitsAny(platform::Vec3 a, platform::Vec3 b, const std::vector<platform::Bounds>& boxes);

}  // namespace screenshots
