// Geometry predicates and bin sort.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "fracture/utilities/bin_sort.h"
#include "fracture/utilities/math_utils.h"

using platform::Vec2;
using platform::Vec3;

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(MathUtils, LinePlaneIntersectionTable) {
  struct Row {
    const char* name;
    Vec3 a, b, n, p0;
    bool result;
    Vec3 x;
    float s;
  };
  // s is n.(p0 - a) / n.(b - a), so the length of the normal cancels: in the first row 5 / 10 =
  // 0.5. A crossing outside the segment still reports its ratio, such as 4 / 2 = 2, whereas a
  // segment or normal that is too short reports s = 0. Both ends of the segment count as hits.
  const Row rows[] = {
      {"normal of length 5", {0, 0, 0}, {0, 2, 0}, {0, 5, 0}, {0, 1, 0}, true, {0, 1, 0}, 0.5f},
      {"segment ends on the plane", {0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 2, 0}, true, {0, 2, 0}, 1.0f},
      {"segment starts on the plane", {0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 0}, true, {0, 0, 0}, 0.0f},
      {"stops short: x zero, s the ratio", {0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 4, 0}, false, {0, 0, 0}, 2.0f},
      {"behind the start: s negative", {0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, -1, 0}, false, {0, 0, 0}, -0.5f},
      {"ends closer than 1e-5", {0, 0, 0}, {0, 9e-6f, 0}, {0, 1, 0}, {0, 0, 0}, false, {0, 0, 0}, 0.0f},
      {"zero normal", {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 1, 0}, false, {0, 0, 0}, 0.0f},
      {"normal shorter than 1e-5", {0, 0, 0}, {0, 2, 0}, {0, 9e-6f, 0}, {0, 1, 0}, false, {0, 0, 0}, 0.0f},
      {"slanted", {1, 1, 1}, {3, 3, 3}, {1, 0, 0}, {2, 0, 0}, true, {2, 2, 2}, 0.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The outputs start at 7 so that a refused call which left them untouched would show up.
    Vec3 x(7, 7, 7);
    float s = 7;
    EXPECT_EQ(MathUtils::LinePlaneIntersection(r.a, r.b, r.n, r.p0, x, s), r.result);
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(s, r.s);
  }
}

TEST(MathUtils, LinePlaneIntersectionParallelSegmentIsRefused) {
  Vec3 x;
  float s;
  EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, 1, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}, x, s));
  // The numerator is -1 and the denominator 0, so s is infinite and falls outside 0 to 1.
  EXPECT_TRUE(std::isinf(s));
  EXPECT_EQ(x, Vec3::zero());
  // In the plane: 0 / 0 is not a number.
  EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 0}, x, s));
  // Comparisons with NaN are false, so a test that accepts 0 <= s <= 1 refuses this case without a
  // separate check.
  EXPECT_TRUE(std::isnan(s));
}

TEST(MathUtils, LinePlaneIntersectionIsTheFloatExpression) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-2, 2);
  for (int k = 0; k < 2000; ++k) {
    const Vec3 a(d(rng), d(rng), d(rng)), b(d(rng), d(rng), d(rng)), n(d(rng), d(rng), d(rng)), o(d(rng), d(rng), d(rng));
    Vec3 x;
    float s;
    const bool ok = MathUtils::LinePlaneIntersection(a, b, n, o, x, s);
    // The same expression in the same float order as the tested function, since the comparisons
    // are exact. Grouping the sums differently could change the last bit and, close to 0 or 1, the
    // answer itself.
    const Vec3 pa = o - a, ba = b - a;
    const float num = (n.x * pa.x + n.y * pa.y) + n.z * pa.z;
    const float den = (n.x * ba.x + n.y * ba.y) + n.z * ba.z;
    const float expect = num / den;
    EXPECT_EQ(s, expect);
    EXPECT_EQ(ok, expect >= 0 && expect <= 1);
    if (ok) {
      EXPECT_EQ(x.x, a.x + ba.x * expect);
      EXPECT_EQ(x.y, a.y + ba.y * expect);
      EXPECT_EQ(x.z, a.z + ba.z * expect);
    }
  }
}

TEST(MathUtils, IsPointOnRightSideOfLineTable) {
  struct Row {
    Vec2 c;
    bool right;
  };
  // The line runs from (0, 0) along +x, so right means below it. Points on the line count as
  // right, also beyond the two given points, as (2, 0) and (-3, 0) show.
  const Row rows[] = {{{0.5f, -1}, true}, {{0.5f, 1}, false}, {{2, 0}, true}, {{-3, 0}, true}, {{kNaN, 0}, false}};
  for (const Row& r : rows) EXPECT_EQ(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, r.c), r.right) << r.c.x << "," << r.c.y;
}

TEST(MathUtils, LinesIntersectTable) {
  struct Row {
    const char* name;
    Vec2 a1, a2, b1, b2;
    bool intersect, quadConvex;
  };
  // Touching counts as crossing, and so do two separate segments on one line, so true does not
  // prove that the segments share a point. The two functions differ on a shared endpoint:
  // LinesIntersect refuses ends that match within 1e-5, while IsQuadConvex still says true.
  const Row rows[] = {
      {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},
      {"T touching", {0, 0}, {2, 0}, {1, 0}, {1, 1}, true, true},
      {"one line, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, true, true},
      {"shared endpoint", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, true},
      {"shared endpoint within 1e-5", {0, 0}, {1, 1}, {1.000005f, 1}, {2, 0}, false, true},
      {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 2}, false, false},
      {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false},
      {"NaN", {kNaN, 0}, {1, 0}, {0, 1}, {1, -1}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(MathUtils::LinesIntersect(r.a1, r.a2, r.b1, r.b2), r.intersect);
    EXPECT_EQ(MathUtils::IsQuadConvex(r.a1, r.a2, r.b1, r.b2), r.quadConvex);
  }
}

TEST(BinSort, GetBinNumberTable) {
  struct Row {
    int i, j, n, bin;
  };
  // Rows are numbered in alternating directions. Even rows give i * n + j and odd rows (i + 1) * n
  // - j - 1, so (1, 0) with n = 4 is 8 - 0 - 1 = 7 and (1, 3) is 4.
  const Row rows[] = {{1, 0, 4, 7}, {1, 3, 4, 4}, {2, 1, 4, 9}, {0, 0, 3, 0}, {0, 2, 3, 2}, {1, 0, 3, 5},
                      {1, 2, 3, 3}, {2, 0, 3, 6}, {2, 2, 3, 8}};
  for (const Row& r : rows) EXPECT_EQ(BinSort::GetBinNumber(r.i, r.j, r.n), r.bin) << r.i << "," << r.j << "," << r.n;
}

TEST(BinSort, SerpentineNeighbours) {
  for (int n = 1; n < 9; ++n) {
    std::vector<std::pair<int, int>> cellOf(static_cast<size_t>(n * n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) cellOf[static_cast<size_t>(BinSort::GetBinNumber(i, j, n))] = {i, j};
    for (int b = 1; b < n * n; ++b) {
      const auto [i0, j0] = cellOf[static_cast<size_t>(b - 1)];
      const auto [i1, j1] = cellOf[static_cast<size_t>(b)];
      // Consecutive bins are neighbouring cells, one step apart in either i or j, including at the
      // turn from one row to the next.
      EXPECT_EQ(std::abs(i0 - i1) + std::abs(j0 - j1), 1);
    }
  }
}

namespace {
// Sort orders by bin; id records the starting position, so the tests can see where each item went.
struct Item {
  int bin;
  int id;
};
}  // namespace

TEST(BinSort, SortWithOneBinReturnsTheVeryInput) {
  std::vector<Item> items = {{0, 0}, {0, 1}};
  std::vector<Item> storage;
  auto out = BinSort::Sort(std::span<Item>(items), 2, 1, storage);
  // With one bin the result is a view of the input itself, so writing through it changes the
  // caller's items, and it is valid only as long as they are.
  EXPECT_EQ(out.data(), items.data());
  EXPECT_TRUE(storage.empty());
}

TEST(BinSort, SortIsStableAndLeavesTheTail) {
  std::vector<Item> items = {{2, 0}, {0, 1}, {2, 2}, {1, 3}, {0, 4}, {9, 5}, {-4, 6}};
  std::vector<Item> storage;
  // The first 5 items have bins 2, 0, 2, 1, 0 and come out as ids 1, 4, 3, 0, 2, with equal bins
  // keeping their order. The last two are copied across as they stand; their bins 9 and -4 lie
  // outside the 3 bins but are not used.
  auto out = BinSort::Sort(std::span<Item>(items), 5, 3, storage);
  ASSERT_EQ(out.size(), items.size());
  const int expect[] = {1, 4, 3, 0, 2, 5, 6};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].id, expect[i]) << i;
  EXPECT_EQ(items[0].id, 0);  // the input is not changed
}

TEST(BinSort, SortOfPointersRefersToTheSameObjects) {
  std::vector<Item> items = {{1, 0}, {0, 1}};
  std::vector<Item*> ptrs = {&items[0], &items[1]};
  std::vector<Item*> storage;
  // Only the pointers are moved, and the bin is read through them. The items stay where they are.
  auto out = BinSort::Sort(std::span<Item*>(ptrs), 10, 2, storage);
  EXPECT_EQ(out[0], &items[1]);
  EXPECT_EQ(out[1], &items[0]);
}

TEST(BinSort, LastIndexIsACountAndMayExceedTheLength) {
  std::vector<Item> items = {{1, 0}, {0, 1}, {1, 2}};
  std::vector<Item> storage;
  // A count of 100 is cut down to the 3 items present, and a count of 0 sorts nothing, so the
  // second call returns the input order.
  auto out = BinSort::Sort(std::span<Item>(items), 100, 2, storage);
  EXPECT_EQ(out[0].id, 1);
  EXPECT_EQ(out[1].id, 0);
  EXPECT_EQ(out[2].id, 2);
  out = BinSort::Sort(std::span<Item>(items), 0, 2, storage);
  EXPECT_EQ(out[0].id, 0);
}

TEST(BinSort, ABinOutOfRangeIsTheCallersFault) {
  std::vector<Item> items = {{5, 0}};
  std::vector<Item> storage;
  // Bin 5 does not fit in 2 bins. Inside the sorted range this throws, unlike in the tail.
  EXPECT_THROW(BinSort::Sort(std::span<Item>(items), 1, 2, storage), std::out_of_range);
}
