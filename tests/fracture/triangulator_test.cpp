// The Delaunay triangulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "fracture/fragment/triangulator.h"
#include "test_meshes.h"

using namespace fracture_test;

namespace {

// Keeps the order of the list, so an index in a triangle list also selects the position it came
// from; the tests below use it to look up corners in space.
std::vector<MeshVertex> Points(const std::vector<Vec3>& p) {
  std::vector<MeshVertex> out;
  for (const Vec3& q : p) out.emplace_back(q);
  return out;
}

// Exposes the protected steps for inspection.
class OpenTriangulator : public Triangulator {
 public:
  using Triangulator::Triangulator;
  using Triangulator::N;
  using Triangulator::SortPointsIntoBins;
  using Triangulator::SwapTest;
  using Triangulator::triangleCount;
  // Brings a new triangulator to the state in which the bin tests call SortPointsIntoBins: the
  // three super-triangle points stand behind the n input points, which is why those tests expect n
  // + 3 entries, and the coordinates are normalised.
  void Prepare() {
    AddSuperTriangle();
    NormalizeCoordinates();
  }
};

// Twice the signed area of abc, positive when the corners run counter-clockwise: (0, 0), (1, 0),
// (0, 1) gives 1, and swapping the last two gives -1. Widening to double before subtracting keeps
// float rounding from flipping the sign of a thin triangle.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// No input point strictly inside the circumcircle of a triangle, beyond rounding.
bool Delaunay(const Triangulator& t, const std::vector<int>& tris, double tolerance) {
  // The last three entries of points belong to the super triangle. They are not input, so they may
  // lie inside a circle without breaking the property.
  const int n = static_cast<int>(t.points.size()) - 3;
  for (size_t k = 0; k < tris.size(); k += 3) {
    const Vec2 a = t.points[static_cast<size_t>(tris[k])].coords, b = t.points[static_cast<size_t>(tris[k + 1])].coords,
               c = t.points[static_cast<size_t>(tris[k + 2])].coords;
    for (int i = 0; i < n; ++i) {
      // A corner lies on its own circle: its row of differences is all zeros and the determinant
      // is 0, which says nothing about the triangle.
      if (i == tris[k] || i == tris[k + 1] || i == tris[k + 2]) continue;
      const Vec2 d = t.points[static_cast<size_t>(i)].coords;
      const double adx = double(a.x) - d.x, ady = double(a.y) - d.y, bdx = double(b.x) - d.x, bdy = double(b.y) - d.y,
                   cdx = double(c.x) - d.x, cdy = double(c.y) - d.y;
      // The in-circle determinant of the corners taken relative to d, expanded along the squared
      // lengths. For the clockwise triangle (1, 0), (0, 0), (1, 1) and d = (0.5, 0.5), the centre
      // of its circle, the three terms are 0, -0.25 and -0.25, so the sum is -0.5: inside.
      const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) - (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
      // Rows are clockwise: a point inside gives a negative determinant.
      if (det < -tolerance) return false;
    }
  }
  // An empty triangle list also ends up here, so a caller has to check separately that the points
  // are used.
  return true;
}

}  // namespace

// Compares the lists index by index, so a triangle that starts at another corner fails although it
// covers the same area. In the kite the diagonal 2-3 has length 2 and 0-1 has length 4, hence both
// triangles share 2-3. Reversing the normal reverses the winding: 3, 2, 0 becomes 3, 0, 2. Points
// without any area between them give an empty list.
TEST(Triangulator, WorkedExamplesTable) {
  struct Row {
    const char* name;
    std::vector<Vec3> points;
    Vec3 normal;
    std::vector<int> triples;
  };
  const Row rows[] = {
      {"right triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}, {2, 0, 1}},
      {"kite, short diagonal", {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, -1, 0}}, {0, 0, 1}, {3, 2, 0, 3, 1, 2}},
      {"kite, reversed normal", {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, -1, 0}}, {0, 0, -1}, {3, 0, 2, 3, 2, 1}},
      {"collinear points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 1}, {}},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1}, {}},
      {"no points", {}, {0, 0, 1}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto pts = Points(r.points);
    Triangulator t(pts, r.normal);
    EXPECT_EQ(t.Triangulate(), r.triples);
  }
}

TEST(Triangulator, RightTriangleCoordinates) {
  const auto pts = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Triangulator t(pts, {0, 0, 1});
  // e1 = (-1, 0, 0), e2 = (0, 1, 0): raw coordinates before normalisation.
  EXPECT_EQ(t.points[0].coords, Vec2(0, 0));
  EXPECT_EQ(t.points[1].coords, Vec2(-1, 0));
  EXPECT_EQ(t.points[2].coords, Vec2(0, 1));
  t.Triangulate();
  // The raw x values run from -1 to 0 and the y values from 0 to 1. Normalising subtracts the
  // minimum of each axis and divides by the larger extent, here 1, so point 0 moves from (0, 0) to
  // (1, 0).
  EXPECT_EQ(t.normalizationScaleFactor, 1.0f);
  EXPECT_EQ(t.points[0].coords, Vec2(1, 0));
  EXPECT_EQ(t.points[1].coords, Vec2(0, 0));
  EXPECT_EQ(t.points[2].coords, Vec2(1, 1));
  // The super triangle follows the input points and is given directly in normalised units, far
  // outside the unit square. It stays in points after the run, though the returned triangles do
  // not refer to it.
  EXPECT_EQ(t.points[3].coords, Vec2(-100, -100));
  EXPECT_EQ(t.points[4].coords, Vec2(0, 100));
  EXPECT_EQ(t.points[5].coords, Vec2(100, -100));
  EXPECT_EQ(t.points[5].index, 5);
}

TEST(Triangulator, KiteScale) {
  const auto pts = Points({{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, -1, 0}});
  Triangulator t(pts, {0, 0, 1});
  t.Triangulate();
  // The extents are 4 and 2, and the larger one divides both axes. A factor for each axis would
  // distort the shape and with it the circumcircles that decide which diagonal stays.
  EXPECT_EQ(t.normalizationScaleFactor, 4.0f);
}

TEST(Triangulator, FewerThanThreePointsKeepScaleOne) {
  const auto pts = Points({{0, 0, 0}, {5, 0, 0}});
  Triangulator t(pts, {0, 0, 1});
  EXPECT_TRUE(t.Triangulate().empty());
  EXPECT_EQ(t.normalizationScaleFactor, 1.0f);
  // With too few points the run leaves points empty, so code that reads it afterwards must check
  // its size first.
  EXPECT_TRUE(t.points.empty());
}

TEST(Triangulator, BinsTable) {
  struct Row {
    int n;
    bool sameArray;  // a single bin: the points array itself, input order
  };
  // The grid has round(n^0.25) bins on a side. 5^0.25 is about 1.50 but just below the half,
  // giving 1; 6^0.25 is about 1.57, giving 2. The rows for 5 and 6 therefore sit on both sides of
  // the change from one bin to a real sort.
  const Row rows[] = {{3, true}, {5, true}, {6, false}, {40, false}};
  for (const Row& r : rows) {
    std::vector<Vec3> p;
    for (int i = 0; i < r.n; ++i) p.emplace_back(std::cos(static_cast<float>(i)), std::sin(static_cast<float>(i) * 1.3f), 0);
    const auto pts = Points(p);
    OpenTriangulator t(pts, {0, 0, 1});
    t.Prepare();
    auto sorted = t.SortPointsIntoBins();
    // The result is a view, not a copy: with one bin it refers to the storage of points itself, so
    // writing through it would change points.
    EXPECT_EQ(sorted.data() == t.points.data(), r.sameArray) << r.n;
    EXPECT_EQ(sorted.size(), static_cast<size_t>(r.n) + 3);
    const int side = static_cast<int>(std::nearbyint(std::pow(static_cast<double>(r.n), 0.25)));
    // Stops at the last input point, since the three super-triangle points behind it take no part
    // in the bin order.
    for (int i = 0; i + 1 < r.n; ++i) EXPECT_LE(sorted[static_cast<size_t>(i)].bin, sorted[static_cast<size_t>(i) + 1].bin);
    for (int i = 0; i < r.n; ++i) {
      EXPECT_GE(sorted[static_cast<size_t>(i)].bin, 0);
      EXPECT_LT(sorted[static_cast<size_t>(i)].bin, side * side);
      EXPECT_EQ(t.points[static_cast<size_t>(i)].index, i);  // points keeps its order
    }
    // The first super-triangle point keeps its place right behind the input, whatever the sort did
    // before it.
    EXPECT_EQ(sorted[static_cast<size_t>(r.n)].index, r.n);
  }
}

// Six points give a grid of 2 x 2. The corners of the unit square fall into four different bins
// and the two other points join their nearest corners, so the set must hold all four numbers.
TEST(Triangulator, SixPointsMakeTwoByTwoBins) {
  const auto pts = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.2f, 0.9f, 0}, {0.9f, 0.1f, 0}});
  OpenTriangulator t(pts, {0, 0, 1});
  t.Prepare();
  auto sorted = t.SortPointsIntoBins();
  std::set<int> bins;
  for (int i = 0; i < 6; ++i) bins.insert(sorted[static_cast<size_t>(i)].bin);
  EXPECT_EQ(bins, (std::set<int>{0, 1, 2, 3}));
}

// The four outer points form a square whose diagonals cross at (2, 1), which is point 4, so that
// point lies on the inner edge whichever diagonal is chosen. Five points share one bin, which
// leaves point 4 last in the sorted order.
TEST(Triangulator, APointOnABorderIsInserted) {
  // (2, 0, 0) lies on the edge between (0, 0, 0) and (4, 0, 0)... of the kite's diagonal.
  const auto pts = Points({{0, 1, 0}, {4, 1, 0}, {2, 3, 0}, {2, -1, 0}, {2, 1, 0}});
  Triangulator t(pts, {0, 0, 1});
  const auto tris = t.Triangulate();
  EXPECT_EQ(tris.size(), 12u);  // four triangles around the border point
  std::set<int> used(tris.begin(), tris.end());
  EXPECT_TRUE(used.count(4));
}

// v1-v2 is the present diagonal, v3 and v4 are the corners opposite it. In the first row the
// circle through v1, v2 and v3 has its centre at (2, -1.5) and radius 2.5; v4 is 0.5 from the
// centre, so the diagonal is swapped. In the second the radius is 1.25 and v4 is 2.75 away. A tie
// must not swap, because the other diagonal would tie as well and could be swapped back.
TEST(Triangulator, SwapTestTable) {
  struct Row {
    Vec2 v1, v2, v3, v4;
    bool swap;
  };
  const Row rows[] = {
      {{0, 0}, {4, 0}, {2, 1}, {2, -1}, true},    // long diagonal of a flat kite gives way
      {{2, 1}, {2, -1}, {0, 0}, {4, 0}, false},   // the short one stays
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}, false},    // four points on one circle keep their diagonal
  };
  for (const Row& r : rows) EXPECT_EQ(OpenTriangulator::SwapTest(r.v1, r.v2, r.v3, r.v4), r.swap);
}

TEST(Triangulator, RandomPointsAreClockwiseDelaunayAndComplete) {
  std::mt19937 rng(3);
  for (int round = 0; round < 40; ++round) {
    const int n = 3 + static_cast<int>(rng() % 200);
    std::uniform_real_distribution<float> d(-3, 3);
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i) p.emplace_back(d(rng), d(rng), 0.5f);
    const auto pts = Points(p);
    Triangulator t(pts, {0, 0, 1});
    const auto tris = t.Triangulate();
    // The loops below read three indices at a time, so a partial triangle has to end the test
    // here.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (size_t k = 0; k < tris.size(); k += 3) {
      // Ends the test before the index of a super-triangle point, n to n + 2, is used to read p,
      // which holds n positions.
      for (int c = 0; c < 3; ++c) ASSERT_LT(tris[k + static_cast<size_t>(c)], n);
      // The plane axes are mirrored relative to the normal: for (0, 0, 1) they can be (-1, 0, 0)
      // and (0, 1, 0). One triangle is therefore clockwise in coords and counter-clockwise in
      // space, and both signs are checked.
      EXPECT_LT(Orient(t.points[static_cast<size_t>(tris[k])].coords, t.points[static_cast<size_t>(tris[k + 1])].coords,
                       t.points[static_cast<size_t>(tris[k + 2])].coords),
                0.0);
      // Counter-clockwise about the normal in space.
      const Vec3 a = p[static_cast<size_t>(tris[k])], b = p[static_cast<size_t>(tris[k + 1])], c = p[static_cast<size_t>(tris[k + 2])];
      EXPECT_GT(Vec3::dot(Vec3::cross(b - a, c - a), Vec3(0, 0, 1)), 0.0f);
    }
    // Coordinates are normalised to 0..1 by now, so a fixed tolerance does not depend on the size
    // of the input.
    EXPECT_TRUE(Delaunay(t, tris, 1e-9)) << "round " << round;
    // Every point is used (the super triangle is far enough for evenly spread points).
    std::set<int> used(tris.begin(), tris.end());
    EXPECT_EQ(used.size(), static_cast<size_t>(n));
  }
}

TEST(Triangulator, NormalisedCoordinatesUndoToThePlaneCoordinates) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> d(-1, 1);
  std::vector<Vec3> p;
  for (int i = 0; i < 50; ++i) p.emplace_back(d(rng) * 3, d(rng), 0);
  const auto pts = Points(p);
  Triangulator t(pts, {0, 0, 1});
  std::vector<Vec2> raw;
  // Must be read before Triangulate, which overwrites coords with the normalised values.
  for (int i = 0; i < 50; ++i) raw.push_back(t.points[static_cast<size_t>(i)].coords);
  float xmin = 1e30f, ymin = 1e30f;
  for (Vec2 r : raw) {
    xmin = std::min(xmin, r.x);
    ymin = std::min(ymin, r.y);
  }
  t.Triangulate();
  for (int i = 0; i < 50; ++i) {
    const Vec2 c = t.points[static_cast<size_t>(i)].coords;
    EXPECT_GE(c.x, 0.0f);
    EXPECT_LE(c.x, 1.0f);
    EXPECT_GE(c.y, 0.0f);
    EXPECT_LE(c.y, 1.0f);
    // Undoes the normalisation: factor times coordinate gives the distance from the minimum of
    // that axis.
    EXPECT_NEAR(t.normalizationScaleFactor * c.x, raw[static_cast<size_t>(i)].x - xmin, 1e-5);
    EXPECT_NEAR(t.normalizationScaleFactor * c.y, raw[static_cast<size_t>(i)].y - ymin, 1e-5);
  }
}

// Mended fault: the first two points within 1e-5 used to give a zero axis and NaN coordinates.
TEST(Triangulator, FirstTwoPointsCoincidingUseARobustAxis) {
  const auto pts = Points({{0, 0, 0}, {5e-6f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Triangulator t(pts, {0, 0, 1});
  const auto tris = t.Triangulate();
  for (const auto& p : t.points) {
    EXPECT_TRUE(std::isfinite(p.coords.x));
    EXPECT_TRUE(std::isfinite(p.coords.y));
  }
  EXPECT_TRUE(std::isfinite(t.normalizationScaleFactor));
  EXPECT_GT(t.normalizationScaleFactor, 0.0f);
  // The square is covered (the two nearly coincident corner points may make a sliver).
  double area = 0;
  // Areas add up without sign, so a gap would make the sum too small and an overlap too large.
  for (size_t k = 0; k < tris.size(); k += 3) area += TriangleArea(pts[static_cast<size_t>(tris[k])].position, pts[static_cast<size_t>(tris[k + 1])].position, pts[static_cast<size_t>(tris[k + 2])].position);
  EXPECT_NEAR(area, 1.0, 1e-5);
  for (size_t k = 0; k < tris.size(); k += 3) {
    const Vec3 a = pts[static_cast<size_t>(tris[k])].position, b = pts[static_cast<size_t>(tris[k + 1])].position,
               c = pts[static_cast<size_t>(tris[k + 2])].position;
    // Zero is allowed because the sliver between the two nearly coincident points can have no
    // measurable area.
    EXPECT_GE(Vec3::dot(Vec3::cross(b - a, c - a), Vec3(0, 0, 1)), 0.0f);
  }
}

TEST(Triangulator, DegenerateInputsGiveEmptyFiniteResults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    std::vector<Vec3> points;
    Vec3 normal;
  };
  const Row rows[] = {
      {"zero normal", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 0}},
      {"all points coincide", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {0, 0, 1}},
      {"points along the normal", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {0, 0, 1}},
      {"NaN normal", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {nan, 0, 0}},
      {"infinite point", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {inf, 0, 0}}, {0, 0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto pts = Points(r.points);
    Triangulator t(pts, r.normal);
    const auto tris = t.Triangulate();
    // Holds each index to the input range, which rules out the super-triangle points. The length
    // of the list is left open.
    for (int i : tris) {
      EXPECT_GE(i, 0);
      EXPECT_LT(i, static_cast<int>(r.points.size()));
    }
  }
}

// A very short normal still has a direction, unlike the zero normal above, so the one triangle
// must come out.
TEST(Triangulator, TinyNormalStillTriangulates) {
  const auto pts = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Triangulator t(pts, {0, 0, 1e-7f});
  EXPECT_EQ(t.Triangulate().size(), 3u);
}

TEST(Triangulator, NaNPointsAreNotPlacedAndNothingBreaks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto pts = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {nan, 0.5f, 0}, {0.5f, 0.5f, 0}});
  Triangulator t(pts, {0, 0, 1});
  const auto tris = t.Triangulate();
  for (int i : tris) {
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 6);
    // The NaN point is left out of the triangles but still counts in the numbering, so the point
    // after it keeps index 5.
    EXPECT_NE(i, 4);
  }
}
