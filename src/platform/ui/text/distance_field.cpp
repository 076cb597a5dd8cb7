/*
 * Converts a coverage bitmap into a padded field of distances to the glyph's edge, one byte a
 * pixel. Two grids of squared distances are seeded from the coverage, one to the nearest inside
 * pixel and one to the nearest outside pixel. Each grid is transformed along its columns and then
 * its rows, and the difference of the two roots gives the signed distance.
 */
#include "platform/ui/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Stands for "no source known yet"; large, yet sums and differences of two such values stay finite
// in a float.
constexpr float kFar = 1e20f;

// Squared distances along one line to the nearest "source" (f: squared distance already known).
void transformLine(const float* f, int n, float* d, int* v, float* z) {
  // Keeps the lower envelope of the parabolas (x - q)^2 + f[q]: v holds their positions, and z[k]
  // to z[k + 1] is the stretch where parabola k is lowest. With f = {0, kFar, kFar} the result is
  // {0, 1, 4}.
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  // z[0] is below every crossing (|f| <= kFar, and 2q - 2r >= 2), so k never drops below 0.
  const auto crossing = [&](int q, int r) {
    return ((f[q] + static_cast<float>(q * q)) - (f[r] + static_cast<float>(r * r))) / static_cast<float>(2 * q - 2 * r);
  };
  for (int q = 1; q < n; ++q) {
    float s = crossing(q, v[k]);
    while (s <= z[k]) s = crossing(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distances add up across the axes, so the row pass can take the column pass's result as
// its f.
void transform2d(std::vector<float>& grid, int w, int h, std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * w + x)];
    transformLine(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y * w + x)] = d[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = grid[static_cast<std::size_t>(y * w + x)];
    transformLine(f.data(), w, d.data(), v.data(), z.data());
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y * w + x)] = d[static_cast<std::size_t>(x)];
  }
}

}  // namespace

DistanceField distanceFieldFromCoverage(const std::uint8_t* coverage, int width, int height, int pitch, int spread) {
  DistanceField out;
  if (width <= 0 || height <= 0 || spread < 0) return out;
  const int w = width + 2 * spread, h = height + 2 * spread;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::vector<float> outer(n, kFar), inner(n, 0.0f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float a = static_cast<float>(coverage[static_cast<std::ptrdiff_t>(y) * pitch + x]) / 255.0f;
      const std::size_t i = static_cast<std::size_t>((y + spread) * w + x + spread);
      // Pixels with no coverage, the added border included, keep the starting values: far from the
      // inside, 0 from the outside.
      if (a >= 1.0f) {
        outer[i] = 0.0f;
        inner[i] = kFar;
      } else if (a > 0.0f) {
        // A partly covered pixel: the edge lies inside it, at a distance set by the coverage.
        const float outside = std::max(0.0f, 0.5f - a), inside = std::max(0.0f, a - 0.5f);
        outer[i] = outside * outside;
        inner[i] = inside * inside;
      }
    }
  }
  const int longest = std::max(w, h);
  // The scratch lines serve both directions, so they fit the longer side; z needs one more entry
  // because n parabolas have n + 1 bounds.
  std::vector<float> f(static_cast<std::size_t>(longest)), d(static_cast<std::size_t>(longest)),
      z(static_cast<std::size_t>(longest) + 1);
  std::vector<int> v(static_cast<std::size_t>(longest));
  transform2d(outer, w, h, f, d, v, z);
  transform2d(inner, w, h, f, d, v, z);
  out.width = w;
  out.height = h;
  out.values.resize(n);
  // At least 1, so a spread of 0 does not divide by zero.
  const float reach = static_cast<float>(std::max(1, spread));
  for (std::size_t i = 0; i < n; ++i) {
    const float signedDistance = std::sqrt(outer[i]) - std::sqrt(inner[i]);  // > 0 outside
    // With a spread of 4, a pixel 2 outside gives 0.5 - 2/8 = 0.25, stored as 64.
    const float t = 0.5f - signedDistance / (2.0f * reach);
    out.values[i] = static_cast<std::uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return out;
}

}  // namespace platform
