// A frame read back from the window and the pixel checks the screenshot tests share.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/ui/ui_rect.h"

namespace screenshot_checks {

using Rgb = std::array<int, 3>;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // bottom row first, as screen coordinates
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline int distance(Rgb a, Rgb b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

// Pixels in the rectangle that stand out from its most common colour (what the text stands on).
inline int standingOut(const Picture& p, const platform::Rect2& r) {
  const int x0 = std::max(0, static_cast<int>(r.min.x)), y0 = std::max(0, static_cast<int>(r.min.y));
  const int x1 = std::min(p.width, static_cast<int>(r.max().x)), y1 = std::min(p.height, static_cast<int>(r.max().y));
  std::map<Rgb, int> histogram;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++histogram[p.at(x, y)];
  if (histogram.empty()) return 0;
  Rgb background{};
  int most = 0;
  for (const auto& [c, n] : histogram)
    if (n > most) most = n, background = c;
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += distance(p.at(x, y), background) > 90 ? 1 : 0;
  return count;
}

}  // namespace screenshot_checks
