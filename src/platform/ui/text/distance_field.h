// A glyph's signed distance field from its coverage bitmap: exact Euclidean distances (two
// one-dimensional passes), with the coverage of edge pixels placing the edge inside them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct DistanceField {
  int width = 0, height = 0;   // the bitmap's size plus `spread` on every side
  std::vector<std::uint8_t> values;  // rows top first; 128 on the edge, higher inside
};

// `coverage` is `height` rows of `width` bytes, `pitch` bytes apart, 255 fully inside.
// Distances of `spread` pixels or more clamp to 0 (outside) and 255 (inside).
DistanceField distanceFieldFromCoverage(const std::uint8_t* coverage, int width, int height, int pitch, int spread);

}  // namespace platform
