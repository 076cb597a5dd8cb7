/*
 * Sorts directed segments into equal horizontal slabs once, then answers each winding query from
 * the one slab that holds the query's height. The constructor copies the usable segments but only
 * views the points, so the caller's point array must outlive the object and stay unchanged. SlabOf
 * serves both building and querying, which guarantees that a segment spanning a height is listed
 * in the slab searched for it. The two static functions work on raw segment lists and need no
 * slabs.
 */
#include "fracture/utilities/loop_winding.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Vec2;

namespace {
// (b - a) x (c - a), positive when c lies on the left of a -> b.
double Orient(Vec2 a, Vec2 b, double cx, double cy) {
  return (double(b.x) - a.x) * (cy - a.y) - (double(b.y) - a.y) * (cx - a.x);
}
}  // namespace

LoopWinding::LoopWinding(std::span<const Vec2> points, std::span<const std::pair<int, int>> segments) : points_(points) {
  const int n = static_cast<int>(points.size());
  for (auto [a, b] : segments) {
    if (a != b && a >= 0 && b >= 0 && a < n && b < n) segments_.emplace_back(a, b);
  }
  if (segments_.empty()) return;
  yMin_ = std::numeric_limits<double>::infinity();
  yMax_ = -yMin_;
  for (auto [a, b] : segments_) {
    for (int v : {a, b}) {
      const double y = points_[static_cast<size_t>(v)].y;
      if (!std::isfinite(y)) continue;
      yMin_ = std::min(yMin_, y);
      yMax_ = std::max(yMax_, y);
    }
  }
  if (!(yMin_ <= yMax_)) yMin_ = yMax_ = 0;  // no finite end
  // About sqrt(segments) slabs, fewer where long segments would be listed in too many of them.
  const size_t m = segments_.size();
  int slabs = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(m))), 1, 4096);
  for (;;) {
    slabs_ = slabs;
    // Both members must be set before the count below, because SlabOf reads them. Points all at
    // one height get a height of 1, which avoids a division by zero.
    slabHeight_ = yMax_ > yMin_ ? (yMax_ - yMin_) / slabs : 1.0;
    size_t listed = 0;
    for (auto [a, b] : segments_) {
      const double ya = points_[static_cast<size_t>(a)].y, yb = points_[static_cast<size_t>(b)].y;
      listed += static_cast<size_t>(SlabOf(std::max(ya, yb)) - SlabOf(std::min(ya, yb)) + 1);
    }
    // With 10000 segments the limit is 161024 listings. If each spanned the full height, 100 slabs
    // would need 1000000, so the count halves through 50 and 25 to 12, which needs 120000.
    if (slabs == 1 || listed <= 16 * m + 1024) break;
    slabs /= 2;
  }
  first_.assign(static_cast<size_t>(slabs_) + 1, 0);
  for (auto [a, b] : segments_) {
    const double ya = points_[static_cast<size_t>(a)].y, yb = points_[static_cast<size_t>(b)].y;
    // Counts go one place ahead so that the running sum turns them into start offsets: counts 2,
    // 0, 3 become 0, 2, 2, 5.
    for (int s = SlabOf(std::min(ya, yb)); s <= SlabOf(std::max(ya, yb)); ++s) ++first_[static_cast<size_t>(s) + 1];
  }
  for (size_t s = 1; s < first_.size(); ++s) first_[s] += first_[s - 1];
  members_.resize(static_cast<size_t>(first_.back()));
  std::vector<int> fill(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < segments_.size(); ++i) {
    const auto [a, b] = segments_[i];
    const double ya = points_[static_cast<size_t>(a)].y, yb = points_[static_cast<size_t>(b)].y;
    for (int s = SlabOf(std::min(ya, yb)); s <= SlabOf(std::max(ya, yb)); ++s) {
      members_[static_cast<size_t>(fill[static_cast<size_t>(s)]++)] = static_cast<int>(i);
    }
  }
}

int LoopWinding::SlabOf(double y) const {
  if (!(y > yMin_)) return 0;  // NaN included
  const double s = (y - yMin_) / slabHeight_;
  return s < slabs_ - 1 ? static_cast<int>(s) : slabs_ - 1;  // also for an infinite y
}

int LoopWinding::InsideCount(double x, double y) const {
  if (segments_.empty() || !(y >= yMin_ && y <= yMax_)) return 0;
  const int s = SlabOf(y);
  int winding = 0;  // counter-clockwise positive
  for (int k = first_[static_cast<size_t>(s)]; k < first_[static_cast<size_t>(s) + 1]; ++k) {
    const auto [ia, ib] = segments_[static_cast<size_t>(members_[static_cast<size_t>(k)])];
    const Vec2 a = points_[static_cast<size_t>(ia)], b = points_[static_cast<size_t>(ib)];
    // The half-open height test counts a corner shared by two rising segments once, not twice. For
    // the clockwise unit square and the point (0.5, 0.5), only the falling right side counts,
    // giving -1, which is returned as 1.
    if (a.y <= y) {
      if (b.y > y && Orient(a, b, x, y) > 0) ++winding;
    } else if (b.y <= y && Orient(a, b, x, y) < 0) {
      --winding;
    }
  }
  return -winding;  // the loops run clockwise about what they enclose
}

bool LoopWinding::LoopsAreClosed(size_t pointCount, std::span<const std::pair<int, int>> segments) {
  std::vector<int> balance(pointCount, 0);
  for (auto [a, b] : segments) {
    if (a == b) continue;
    // Unlike the constructor, which drops such a pair, a bad index here fails the whole check.
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= pointCount || static_cast<size_t>(b) >= pointCount) return false;
    ++balance[static_cast<size_t>(a)];
    --balance[static_cast<size_t>(b)];
  }
  return std::all_of(balance.begin(), balance.end(), [](int v) { return v == 0; });
}

double LoopWinding::EnclosedArea(std::span<const Vec2> points, std::span<const std::pair<int, int>> segments) {
  const int n = static_cast<int>(points.size());
  double twice = 0;
  for (auto [a, b] : segments) {
    if (a == b || a < 0 || b < 0 || a >= n || b >= n) continue;
    const Vec2 p = points[static_cast<size_t>(a)], q = points[static_cast<size_t>(b)];
    twice += double(p.x) * q.y - double(q.x) * p.y;
  }
  return -0.5 * twice;  // clockwise loops enclose positive area
}
