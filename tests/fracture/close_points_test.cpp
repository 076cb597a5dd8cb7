// Cut outlines whose points are distinct but closer than the segment tests' coincidence distance
// (after normalisation into the unit square): every constraint is kept, no triangle lies outside
// the outline, and the filled area is the loop's own (and CGAL's).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cgal_reference.h"
#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/fracture_log.h"

using platform::Vec3;

namespace {

struct Outline {
  std::vector<Vec3> points;  // in the plane z = 0, counter-clockwise about +z
  std::vector<EdgeConstraint> constraints;
};

Outline Ring(std::vector<Vec3> points) {
  Outline o;
  o.points = std::move(points);
  const int n = static_cast<int>(o.points.size());
  for (int i = 0; i < n; ++i) o.constraints.emplace_back(i, (i + 1) % n);
  return o;
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The winding number of the outline's loops about (x, y).
int Winding(const Outline& o, double x, double y) {
  int w = 0;
  for (const EdgeConstraint& c : o.constraints) {
    const Vec3 a = o.points[static_cast<size_t>(c.v1)], b = o.points[static_cast<size_t>(c.v2)];
    const double side = Cross(b.x - a.x, b.y - a.y, x - a.x, y - a.y);
    if (a.y <= y) {
      if (b.y > y && side > 0) ++w;
    } else {
      if (b.y <= y && side < 0) --w;
    }
  }
  return w;
}

double SignedArea(Vec3 a, Vec3 b, Vec3 c) { return 0.5 * Cross(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - a.x, double(c.y) - a.y); }

struct Placement {
  double angle;  // about +z
  double scale;
};

// Exact orientation of c about a -> b (CGAL's exact predicate): +1 left, -1 right, 0 on the line.
int ExactSide(Vec3 a, Vec3 b, Vec3 c) {
  using P2 = cgal_reference::K::Point_2;
  const auto o = CGAL::orientation(P2(a.x, a.y), P2(b.x, b.y), P2(c.x, c.y));
  return o == CGAL::LEFT_TURN ? 1 : (o == CGAL::RIGHT_TURN ? -1 : 0);
}

// The constraints (indices into the ring's list, in loop order) that the outline's own crossings
// leave undecided in the plane coordinates: two constraints with no end position in common that
// meet (exactly), the constraints of the lobe between two such partners a few steps apart,
// constraints with another point of the outline on them (a run folded back onto itself), and
// constraints whose two end positions another constraint joins too (a spike of no width).
std::set<size_t> CrossingRegion(const std::vector<Vec3>& plane, const std::vector<EdgeConstraint>& loop) {
  auto same = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y; };
  auto straddle = [](int u, int v) { return (u >= 0 && v <= 0) || (u <= 0 && v >= 0); };
  std::set<size_t> region;
  const size_t m = loop.size();
  for (size_t i = 0; i < m; ++i) {
    const Vec3 a = plane[static_cast<size_t>(loop[i].v1)], b = plane[static_cast<size_t>(loop[i].v2)];
    for (size_t j = 0; j < m; ++j) {
      const Vec3 c = plane[static_cast<size_t>(loop[j].v1)], d = plane[static_cast<size_t>(loop[j].v2)];
      if (j != i && ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c)))) region.insert(i);
    }
    for (const Vec3& p : plane) {
      if (same(p, a) || same(p, b) || ExactSide(a, b, p) != 0) continue;
      if (std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) region.insert(i);
    }
  }
  for (size_t i = 0; i < m; ++i) {
    for (size_t j = i + 1; j < m; ++j) {
      const Vec3 a1 = plane[static_cast<size_t>(loop[i].v1)], a2 = plane[static_cast<size_t>(loop[i].v2)];
      const Vec3 b1 = plane[static_cast<size_t>(loop[j].v1)], b2 = plane[static_cast<size_t>(loop[j].v2)];
      if (same(a1, b1) || same(a1, b2) || same(a2, b1) || same(a2, b2)) continue;
      if (!straddle(ExactSide(b1, b2, a1), ExactSide(b1, b2, a2)) || !straddle(ExactSide(a1, a2, b1), ExactSide(a1, a2, b2))) continue;
      region.insert(i), region.insert(j);
      const size_t gap = std::min(j - i, m - (j - i));
      for (size_t k = 1; k < gap && gap <= 8; ++k) region.insert(j - i == gap ? i + k : (j + k) % m);
    }
  }
  // A constraint beside one of these can be cut by the edges that a crossing constraint forced in
  // leaves across it: it belongs to the undecided region too.
  std::set<size_t> widened = region;
  for (size_t i : region) widened.insert((i + 1) % m), widened.insert((i + m - 1) % m);
  return widened;
}

// Checks one outline as given (in z = 0) and as placed in a tilted plane with a rotation about
// its normal and a scale: the result, mapped back to the plane, is compared with the outline.
// With `roundedCrossings` the placement may round the outline into one that crosses itself in
// tiny lobes; then the constraints of those crossings are exempt, and what lies outside the loops
// must stay within the lobes' size instead of triangle by triangle.
void CheckOutline(const std::string& name, const Outline& o, Placement placement, bool roundedCrossings = false) {
  SCOPED_TRACE(name + ", angle " + std::to_string(placement.angle) + ", scale " + std::to_string(placement.scale));
  const double ca = std::cos(placement.angle), sa = std::sin(placement.angle);
  const Vec3 n = Vec3(0.3f, -0.5f, 0.8f).normalized();
  const Vec3 ex = Vec3::cross(n, Vec3(1, 0, 0)).normalized();
  const Vec3 ey = Vec3::cross(n, ex);
  // Points in the tilted plane; the outline is counter-clockwise about n there.
  std::vector<MeshVertex> placed;
  for (const Vec3& p : o.points) {
    const float x = static_cast<float>((ca * p.x - sa * p.y) * placement.scale);
    const float y = static_cast<float>((sa * p.x + ca * p.y) * placement.scale);
    placed.emplace_back(ex * x + ey * y + n * 0.5f);
  }
  std::vector<EdgeConstraint> constraints = o.constraints;
  ConstrainedTriangulator t(placed, constraints, n);
  const std::vector<int> tris = t.Triangulate();
  ASSERT_EQ(tris.size() % 3, 0u);

  // The plane coordinates of the triangulator, in which every check is made (double).
  std::vector<Vec3> plane;
  for (size_t i = 0; i < o.points.size(); ++i) plane.emplace_back(t.points[i].coords.x, t.points[i].coords.y, 0.0f);
  Outline inPlane{plane, o.constraints};
  const std::set<size_t> exempt = roundedCrossings ? CrossingRegion(plane, o.constraints) : std::set<size_t>();

  double area = 0, outside = 0;
  std::set<std::pair<int, int>> directedEdges;
  for (size_t k = 0; k < tris.size(); k += 3) {
    const int a = tris[k], b = tris[k + 1], c = tris[k + 2];
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0 && a < static_cast<int>(o.points.size()) && b < static_cast<int>(o.points.size()) &&
                c < static_cast<int>(o.points.size()));
    const Vec3 pa = plane[static_cast<size_t>(a)], pb = plane[static_cast<size_t>(b)], pc = plane[static_cast<size_t>(c)];
    const double signedArea = -SignedArea(pa, pb, pc);  // rows are clockwise in plane coordinates
    area += signedArea;
    const double cx = (double(pa.x) + pb.x + pc.x) / 3, cy = (double(pa.y) + pb.y + pc.y) / 3;
    if (roundedCrossings) {
      if (Winding(inPlane, cx, cy) == 0) outside += signedArea;
    } else if (signedArea > 1e-9) {
      EXPECT_NE(Winding(inPlane, cx, cy), 0) << "triangle " << a << " " << b << " " << c << " lies outside";
    }
    directedEdges.insert({a, b}), directedEdges.insert({b, c}), directedEdges.insert({c, a});
  }
  // A constraint is, in its own direction, an edge of a kept triangle; where normalisation made
  // two points equal, of the point they were welded into.
  auto near = [&](int i, const Vec3& p) {
    const Vec3 q = plane[static_cast<size_t>(i)];
    return q == p;
  };
  for (const EdgeConstraint& c : o.constraints) {
    const Vec3 a = plane[static_cast<size_t>(c.v1)], b = plane[static_cast<size_t>(c.v2)];
    if (a == b) continue;  // welded into one point
    if (exempt.count(static_cast<size_t>(&c - o.constraints.data()))) continue;
    bool present = directedEdges.count({c.v1, c.v2}) > 0;
    for (auto it = directedEdges.begin(); !present && it != directedEdges.end(); ++it) present = near(it->first, a) && near(it->second, b);
    EXPECT_TRUE(present) << "constraint " << c.v1 << " -> " << c.v2 << " missing";
  }

  // CGAL on the same plane coordinates: the area of the triangles inside the domain.
  std::vector<std::pair<double, double>> pts;
  for (const Vec3& p : plane) pts.emplace_back(p.x, p.y);
  // Points that normalisation made equal are one vertex for CGAL.
  std::vector<int> first(plane.size());
  for (size_t i = 0; i < plane.size(); ++i) {
    first[i] = static_cast<int>(i);
    for (size_t j = 0; j < i; ++j)
      if (plane[j] == plane[i]) {
        first[i] = static_cast<int>(j);
        break;
      }
  }
  std::vector<std::pair<int, int>> edges;
  for (const EdgeConstraint& c : o.constraints) edges.emplace_back(first[static_cast<size_t>(c.v1)], first[static_cast<size_t>(c.v2)]);
  // The shoelace area of the loops is the reference. CGAL's domain is the outline's only where
  // rounding left the outline simple: where it made the outline cross or touch itself, CGAL
  // adds crossing points (of no input index) or counts nesting levels of its own, and its area
  // then differs from the loops' own; it is compared where the two agree within 1e-3.
  double cgalArea = 0;
  bool cgalAddedPoints = false;
  for (const auto& tri : cgal_reference::DomainTriangles(pts, edges)) {
    for (int v : tri) cgalAddedPoints |= v < 0 || v >= static_cast<int>(plane.size());
    if (cgalAddedPoints) break;
    cgalArea += std::fabs(SignedArea(plane[static_cast<size_t>(tri[0])], plane[static_cast<size_t>(tri[1])], plane[static_cast<size_t>(tri[2])]));
  }
  double shoelace = 0;
  for (const EdgeConstraint& c : o.constraints) shoelace -= SignedArea(Vec3(0, 0, 0), plane[static_cast<size_t>(c.v1)], plane[static_cast<size_t>(c.v2)]);
  EXPECT_NEAR(area, shoelace, 1e-4 * std::fabs(shoelace) + 1e-9);
  EXPECT_LE(outside, 1e-6 * std::fabs(shoelace)) << exempt.size() << " constraints in crossings";
  if (!cgalAddedPoints && std::fabs(cgalArea - shoelace) < 1e-3 * std::fabs(shoelace)) {
    EXPECT_NEAR(area, cgalArea, 1e-4 * cgalArea + 1e-9);
  }
}

void CheckEverywhere(const std::string& name, const Outline& o, bool roundedCrossings = false) {
  for (double angle : {0.0, 0.4, 1.1, 1.3, 2.9, 4.1})
    for (double scale : {0.001, 1.0, 10.0, 1000.0}) CheckOutline(name, o, {angle, scale}, roundedCrossings);
}

// A pentagon of extent `extent` whose every edge carries a run of `run` points `spacing` apart
// at its middle, besides a few points spread along it.
Outline PentagonWithRuns(float extent, float spacing, int run) {
  std::vector<Vec3> corners;
  for (int k = 0; k < 5; ++k) {
    const double a = 2 * 3.14159265358979 * k / 5 + 0.2;
    corners.emplace_back(static_cast<float>(0.5 * extent * std::cos(a)), static_cast<float>(0.5 * extent * std::sin(a)), 0.0f);
  }
  std::vector<Vec3> points;
  for (int k = 0; k < 5; ++k) {
    const Vec3 a = corners[static_cast<size_t>(k)], b = corners[static_cast<size_t>((k + 1) % 5)];
    const Vec3 dir = (b - a).normalized();
    points.push_back(a);
    points.push_back(a + (b - a) * 0.25f);
    const Vec3 mid = a + (b - a) * 0.5f;
    for (int i = 0; i < run; ++i) points.push_back(mid + dir * (spacing * static_cast<float>(i)));
    points.push_back(a + (b - a) * 0.8f);
  }
  return Ring(points);
}

int gWarnings = 0;
void CountWarning(std::string_view) { ++gWarnings; }

}  // namespace

TEST(ClosePoints, SixVertexLoopWithTwoPointsAMicrometreApart) {
  // Two of its points lie 1.06e-6 apart: the four triangles of the loop, not six.
  const Outline o = Ring({{0.682230532f, 0.0f, 0.0f},
                          {0.744649887f, 0.571389914f, 0.0f},
                          {0.744649231f, 0.571390748f, 0.0f},
                          {-0.54908812f, 0.54908812f, 0.0f},
                          {0.438781291f, 0.253330499f, 0.0f},
                          {0.608016372f, 0.251848608f, 0.0f}});
  CheckOutline("six-vertex loop", o, {0.0, 1.0});
  CheckEverywhere("six-vertex loop", o);
}

TEST(ClosePoints, PentagonsWithRunsOfCloseVerticesInEveryRotationAndScale) {
  for (float spacing : {1e-5f, 3e-6f, 1e-6f}) CheckEverywhere("pentagon of extent 10, spacing " + std::to_string(spacing), PentagonWithRuns(10.0f, spacing, 6));
}

// A random-radius star whose every seventh vertex is followed by copies of itself moved by
// `step` towards the next vertex's direction (a finely spaced cluster).
Outline ClusteredStar(std::mt19937& rng, float step) {
  std::uniform_real_distribution<float> radius(0.5f, 1.0f), unit(0.0f, 1.0f);
  std::vector<Vec3> points;
  const int n = 400;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.14159265358979 * (i + 0.5 * unit(rng)) / n;
    const float r = radius(rng);
    const Vec3 p(r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a)), 0.0f);
    points.push_back(p);
    if (i % 7 == 0) {
      const Vec3 along = Vec3(-static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)), 0.0f);
      for (int k = 1; k <= 3; ++k) points.push_back(p + along * (step * static_cast<float>(k)));
    }
  }
  return Ring(points);
}

TEST(ClosePoints, ClusteredJaggedStarsMatchCgal) {
  // Clusters within and beyond the coincidence distance once normalised.
  std::mt19937 rng(21);
  gWarnings = 0;
  FractureLog::SetWarningSink(&CountWarning);
  for (float step : {4e-6f, 8e-6f, 2e-5f}) {
    const Outline o = ClusteredStar(rng, step);
    for (double angle : {0.0, 1.1})
      for (double scale : {0.01, 1.0, 100.0}) CheckOutline("clustered star, step " + std::to_string(step), o, {angle, scale});
  }
  FractureLog::SetWarningSink(nullptr);
  EXPECT_EQ(gWarnings, 0);
}

// Steps of 1e-7 and 1e-6 are below the float spacing of the rotated, normalised coordinates at
// some placements: the outline then crosses itself in tiny lobes, and a lobe runs the other way.
// The fill must still cover the loops' own area and nothing outside it beyond the lobes.
TEST(ClosePoints, OutlinesRoundedIntoSelfCrossingsFillOnlyTheirInside) {
  FractureLog::SetWarningSink(&CountWarning);  // walks through the crossings may fail
  for (float spacing : {1e-7f, 3e-7f}) CheckEverywhere("pentagon of extent 10, spacing " + std::to_string(spacing), PentagonWithRuns(10.0f, spacing, 6), true);
  std::mt19937 rng(22);
  for (float step : {1e-7f, 1e-6f}) {
    const Outline o = ClusteredStar(rng, step);
    for (double angle : {0.0, 0.4, 1.1, 1.3, 2.9, 4.1})
      for (double scale : {0.01, 1.0, 100.0}) CheckOutline("clustered star, step " + std::to_string(step), o, {angle, scale}, true);
  }
  FractureLog::SetWarningSink(nullptr);
}
