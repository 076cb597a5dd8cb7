// The median, 99th percentile and maximum of a set of frame times (nearest rank).
#pragma once

#include <algorithm>
#include <vector>

namespace app {

struct Percentiles {
  double median = 0, p99 = 0, max = 0;
};

inline Percentiles percentiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))]; };
  return {at(0.5), at(0.99), v.back()};
}

}  // namespace app
