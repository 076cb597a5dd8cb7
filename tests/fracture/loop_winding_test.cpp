/*
 * Checks how LoopWinding counts the loops around a point, where loops are given as points plus
 * index pairs for directed segments. A square with a hole gives counts and an area that can be
 * worked out by hand. Random self-crossing loops are then compared with a plain sum over the
 * segments, which serves as the reference.
 */
#include "fracture/utilities/loop_winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

using platform::Vec2;

namespace {

// The winding number as the direct sum over every segment (clockwise loops count +1).
int DirectInsideCount(const std::vector<Vec2>& p, const std::vector<std::pair<int, int>>& s, double x, double y) {
  int w = 0;
  for (auto [i, j] : s) {
    if (i == j) continue;
    const Vec2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>(j)];
    // Positive when the query lies left of the segment. For the square below and query (0.5, 0.5),
    // the upward edge at x = 0 gives -2 and is not counted, while the downward edge at x = 4 gives
    // -14 and takes w to -1, so the result is 1.
    const double side = (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
    // Each segment owns its lower end but not its upper one. A query level with a vertex thus
    // counts the two segments meeting there once, and horizontal segments add nothing.
    if (a.y <= y) {
      if (b.y > y && side > 0) ++w;
    } else if (b.y <= y && side < 0) {
      --w;
    }
  }
  return -w;
}

}  // namespace

TEST(LoopWinding, SquareRingAndReversedLoop) {
  // A clockwise square (0,0)-(0,4)-(4,4)-(4,0) with a counter-clockwise hole (1,1)-(3,1)-(3,3)-(1,3).
  const std::vector<Vec2> p = {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {1, 1}, {3, 1}, {3, 3}, {1, 3}};
  const std::vector<std::pair<int, int>> s = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
  const LoopWinding w(p, s);
  EXPECT_EQ(w.InsideCount(0.5, 0.5), 1);
  // The outer loop adds 1 and the reversed hole takes 1 away. The area is signed the same way.
  EXPECT_EQ(w.InsideCount(2, 2), 0);
  EXPECT_EQ(w.InsideCount(5, 2), 0);
  EXPECT_TRUE(LoopWinding::LoopsAreClosed(p.size(), s));
  EXPECT_DOUBLE_EQ(LoopWinding::EnclosedArea(p, s), 16.0 - 4.0);
  const std::vector<std::pair<int, int>> open = {{0, 1}, {1, 2}};
  EXPECT_FALSE(LoopWinding::LoopsAreClosed(p.size(), open));
  EXPECT_EQ(LoopWinding(p, std::vector<std::pair<int, int>>()).InsideCount(1, 1), 0);
  // Non-finite ends neither crash nor spread: queries stay defined.
  const std::vector<Vec2> q = {{0, 0}, {0, INFINITY}, {4, NAN}, {4, 0}};
  const LoopWinding broken(q, s);
  EXPECT_EQ(broken.InsideCount(2, INFINITY), 0);
  (void)broken.InsideCount(2, 1);
}

TEST(LoopWinding, EqualsTheDirectSumOnRandomLoops) {
  // Random self-crossing loops, some with long segments spanning many slabs.
  std::mt19937 rng(31);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int round = 0; round < 30; ++round) {
    const int n = 3 + static_cast<int>(rng() % 300);
    std::vector<Vec2> p;
    // Every third round puts the points on five heights, 0 to 1 in steps of 0.25, which gives many
    // shared heights and level segments.
    for (int i = 0; i < n; ++i) p.emplace_back(u(rng), round % 3 == 0 ? 0.25f * static_cast<float>(i % 5) : u(rng));
    std::vector<std::pair<int, int>> s;
    for (int i = 0; i < n; ++i) s.emplace_back(i, (i + 1) % n);
    const LoopWinding w(p, s);
    for (int q = 0; q < 200; ++q) {
      // Every fourth query takes its height from a vertex, to hit the end rule exactly. The factor
      // 1.2 lets the others fall outside the loops too.
      const double x = 1.2 * u(rng), y = q % 4 == 0 ? p[static_cast<size_t>(q) % p.size()].y : 1.2 * u(rng);
      ASSERT_EQ(w.InsideCount(x, y), DirectInsideCount(p, s, x, y)) << "round " << round << " query " << q;
    }
  }
}
