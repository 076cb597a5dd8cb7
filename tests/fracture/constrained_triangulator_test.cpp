// Constrained triangulation, against CGAL's constrained Delaunay triangulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "cgal_reference.h"
#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/fracture_log.h"
#include "test_meshes.h"

using namespace fracture_test;

namespace {

std::vector<MeshVertex> Points(const std::vector<Vec3>& p) {
  std::vector<MeshVertex> out;
  for (const Vec3& q : p) out.emplace_back(q);
  return out;
}

std::vector<EdgeConstraint> Loop(std::initializer_list<int> ids) {
  std::vector<int> v(ids);
  std::vector<EdgeConstraint> out;
  for (size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], v[(i + 1) % v.size()]);
  return out;
}

std::set<std::array<int, 3>> SortedTriples(const std::vector<int>& tris) {
  std::set<std::array<int, 3>> out;
  for (size_t k = 0; k + 2 < tris.size(); k += 3) {
    std::array<int, 3> t = {tris[k], tris[k + 1], tris[k + 2]};
    std::sort(t.begin(), t.end());
    out.insert(t);
  }
  return out;
}

std::set<std::pair<int, int>> DirectedEdges(const std::vector<int>& tris) {
  std::set<std::pair<int, int>> out;
  for (size_t k = 0; k + 2 < tris.size(); k += 3) {
    out.insert({tris[k], tris[k + 1]});
    out.insert({tris[k + 1], tris[k + 2]});
    out.insert({tris[k + 2], tris[k]});
  }
  return out;
}

// A random polygon with holes in general position: an outer loop star-shaped about the origin
// (counter-clockwise in x, y, radius 0.7 to 1) and up to `maxHoles` small star-shaped holes
// (clockwise) that touch nothing. Points are shuffled, and so are the constraints.
struct PolygonWithHoles {
  std::vector<Vec3> points;
  std::vector<EdgeConstraint> constraints;
  int holes = 0;
};

// n points at stratified random angles (each in its own sector of 2 pi / n, so no gap between
// neighbours exceeds 1.8 * 2 pi / n) and random radii: a simple star-shaped loop, counter-clockwise.
std::vector<Vec2> StarLoop(std::mt19937& rng, int n, float rMin, float rMax) {
  std::uniform_real_distribution<float> u(0.1f, 0.9f), radius(rMin, rMax);
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    const float a = (static_cast<float>(i) + u(rng)) * 6.2831853f / static_cast<float>(n);
    const float r = radius(rng);
    out.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

PolygonWithHoles RandomPolygon(std::mt19937& rng, int outerCount, int maxHoles, bool rotate) {
  std::vector<std::vector<Vec2>> loops;
  loops.push_back(StarLoop(rng, outerCount, 0.7f, 1.0f));
  // With 12 or more outer points no gap exceeds 0.95 rad, so the outer loop keeps out of the disc
  // of radius 0.7 cos(0.475) > 0.62 and holes within 0.55 of the centre touch it nowhere.
  if (outerCount < 12) maxHoles = 0;
  std::uniform_real_distribution<float> c(-0.45f, 0.45f);
  std::vector<Vec2> centres;
  const int holes = maxHoles > 0 ? static_cast<int>(rng() % static_cast<unsigned>(maxHoles + 1)) : 0;
  for (int tries = 0; static_cast<int>(centres.size()) < holes && tries < 1000; ++tries) {
    const Vec2 p(c(rng), c(rng));
    if (p.magnitude() > 0.45f) continue;
    bool ok = true;
    for (Vec2 q : centres) ok = ok && (p - q).magnitude() >= 0.25f;
    if (ok) centres.push_back(p);
  }
  for (Vec2 centre : centres) {
    auto loop = StarLoop(rng, 4 + static_cast<int>(rng() % 7), 0.04f, 0.1f);
    std::reverse(loop.begin(), loop.end());  // clockwise: a hole
    for (Vec2& p : loop) p += centre;
    loops.push_back(loop);
  }
  // Optional rotation into a random plane; the normal follows.
  Vec3 ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
  if (rotate) {
    std::uniform_real_distribution<float> u(-1, 1);
    Vec3 n;
    do n = Vec3(u(rng), u(rng), u(rng)); while (n.magnitude() < 0.2f);
    ez = n.normalized();
    ex = Vec3::cross(ez, std::fabs(ez.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)).normalized();
    ey = Vec3::cross(ez, ex);  // right-handed: ex x ey = ez
  }
  PolygonWithHoles out;
  out.holes = static_cast<int>(loops.size()) - 1;
  std::vector<std::pair<int, int>> edges;
  for (const auto& loop : loops) {
    const int base = static_cast<int>(out.points.size());
    for (size_t i = 0; i < loop.size(); ++i) {
      out.points.push_back(ex * loop[i].x + ey * loop[i].y + ez * 0.25f);
      edges.emplace_back(base + static_cast<int>(i), base + static_cast<int>((i + 1) % loop.size()));
    }
  }
  // Shuffle the points and renumber the edges.
  std::vector<int> perm(out.points.size());
  std::iota(perm.begin(), perm.end(), 0);
  std::shuffle(perm.begin(), perm.end(), rng);
  std::vector<Vec3> shuffled(out.points.size());
  for (size_t i = 0; i < perm.size(); ++i) shuffled[static_cast<size_t>(perm[i])] = out.points[i];
  out.points = shuffled;
  std::shuffle(edges.begin(), edges.end(), rng);
  for (auto [a, b] : edges) out.constraints.emplace_back(perm[static_cast<size_t>(a)], perm[static_cast<size_t>(b)]);
  return out;
}

// The reference direct forms of the three steps that the library does faster: FindStartingEdge
// clearing every visited flag, the inside fill with a plain set of directed pairs and a plain flag
// array, and the pass of UpdateEdgesAfterSwap over every record of the constraint list.
class DirectConstrainedTriangulator : public ConstrainedTriangulator {
 public:
  using ConstrainedTriangulator::ConstrainedTriangulator;

 protected:
  bool FindStartingEdge(const std::vector<int>& vt, const EdgeConstraint& c, EdgeConstraint& startingEdge) override {
    startingEdge = EdgeConstraint(-1, -1);
    int t = vt[static_cast<size_t>(c.v1)];
    flags_.assign(static_cast<size_t>(triangleCount), false);  // clear every flag
    for (;;) {
      flags_[static_cast<size_t>(t)] = true;
      if (TriangleContainsConstraint(t, c)) return false;
      int i;
      if (EdgeConstraintIntersectsTriangle(t, c, i)) {
        startingEdge = EdgeConstraint(T(t, edgeVertex1[i]), T(t, edgeVertex2[i]), t, T(t, i), i);
        return true;
      }
      int next = -1;
      for (int col = E12; col <= E31; ++col) {
        const int nb = T(t, col);
        if (nb != -1 && !flags_[static_cast<size_t>(nb)] && TriangleContainsVertex(nb, c.v1)) {
          next = nb;
          break;
        }
      }
      if (next == -1) {
        constraintLost_ = true;
        return false;
      }
      t = next;
    }
  }

  void DiscardTrianglesViolatingConstraints() override {
    for (auto& s : skipTriangle) s = 1;
    std::set<std::pair<int, int>> S;
    for (const auto& c : constraints) S.insert({c.v1, c.v2});
    flags_.assign(static_cast<size_t>(triangleCount), false);
    auto edge = [&](int r, int col) {
      const int a = T(r, col == E12 ? V1 : (col == E23 ? V2 : V3));
      const int b = T(r, col == E12 ? V2 : (col == E23 ? V3 : V1));
      return std::make_pair(a, b);
    };
    std::vector<int> queue;
    for (int r = 0; r < triangleCount && r <= lastRow; ++r) {
      if (flags_[static_cast<size_t>(r)]) continue;
      if (!(S.count(edge(r, E12)) || S.count(edge(r, E23)) || S.count(edge(r, E31)))) continue;
      skipTriangle[static_cast<size_t>(r)] = 0;
      queue.clear();
      for (int col = E12; col <= E31; ++col) {
        if (!S.count(edge(r, col))) queue.push_back(T(r, col));
      }
      for (size_t h = 0; h < queue.size(); ++h) {
        const int t = queue[h];
        if (t == -1 || flags_[static_cast<size_t>(t)]) continue;
        skipTriangle[static_cast<size_t>(t)] = 0;
        flags_[static_cast<size_t>(t)] = true;
        for (int col = E12; col <= E31; ++col) {
          if (!S.count(edge(t, col))) queue.push_back(T(t, col));
        }
      }
    }
  }

  void UpdateConstraintsAfterSwap(const Quad& q) override {
    UpdateEdgesAfterSwap(EdgeSeq(constraints), q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
  }

 private:
  std::vector<bool> flags_;
};

// A random simple polygon in general position: random points joined in random order, then
// untangled by 2-opt moves until no two edges cross; counter-clockwise in x, y. Its edges are
// long and cross many Delaunay edges.
struct SimplePolygon {
  std::vector<Vec3> points;
  std::vector<EdgeConstraint> constraints;
};

SimplePolygon RandomSimplePolygon(std::mt19937& rng, int n) {
  n = std::max(n, 3);
  std::uniform_real_distribution<float> u(-1, 1);
  SimplePolygon out;
  for (int i = 0; i < n; ++i) out.points.emplace_back(u(rng), u(rng), 0.0f);
  auto orient = [](Vec3 a, Vec3 b, Vec3 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  };
  auto cross = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    return ((orient(a, b, c) > 0) != (orient(a, b, d) > 0)) && ((orient(c, d, a) > 0) != (orient(c, d, b) > 0));
  };
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  auto at = [&](int i) { return out.points[static_cast<size_t>(order[static_cast<size_t>(i % n)])]; };
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;
        if (cross(at(i), at(i + 1), at(j), at(j + 1))) {
          std::reverse(order.begin() + i + 1, order.begin() + j + 1);
          changed = true;
        }
      }
    }
  }
  double area = 0;
  for (int i = 0; i < n; ++i) area += double(at(i).x) * at(i + 1).y - double(at(i + 1).x) * at(i).y;
  if (area < 0) std::reverse(order.begin(), order.end());
  for (int i = 0; i < n; ++i) out.constraints.emplace_back(order[static_cast<size_t>(i)], order[static_cast<size_t>((i + 1) % n)]);
  return out;
}

// The reference counter rule: reset only when a new diagonal stops crossing.
class PartsCounterRuleTriangulator : public ConstrainedTriangulator {
 public:
  PartsCounterRuleTriangulator(std::span<const MeshVertex> p, std::vector<EdgeConstraint>& c, Vec3 n)
      : ConstrainedTriangulator(p, c, n) {
    resetCounterOnEverySwap = false;
  }
};

std::vector<std::pair<double, double>> NormalisedCoords(const Triangulator& t, size_t n) {
  std::vector<std::pair<double, double>> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(t.points[i].coords.x, t.points[i].coords.y);
  return out;
}

int gWarnings = 0;
void CountWarning(std::string_view) { ++gWarnings; }

}  // namespace

TEST(ConstrainedTriangulator, WorkedExamplesTable) {
  const std::vector<Vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<Vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Row {
    const char* name;
    std::vector<Vec3> points;
    std::vector<EdgeConstraint> constraints;
    std::vector<int> triples;
  };
  const Row rows[] = {
      {"triangle, loop counter-clockwise about the normal", tri, Loop({0, 1, 2}), {2, 0, 1}},
      {"triangle, reversed loop", tri, Loop({0, 2, 1}), {}},
      {"square", square, Loop({0, 1, 2, 3}), {2, 0, 1, 3, 0, 2}},
      {"square, reversed loop", square, Loop({0, 3, 2, 1}), {}},
      {"no constraints: plain Delaunay", square, {}, {2, 0, 1, 3, 0, 2}},
      {"a constraint with equal ends changes nothing", tri, {EdgeConstraint(0, 1), EdgeConstraint(1, 2), EdgeConstraint(2, 0), EdgeConstraint(1, 1)}, {2, 0, 1}},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, {EdgeConstraint(0, 1)}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto pts = Points(r.points);
    std::vector<EdgeConstraint> cons = r.constraints;
    ConstrainedTriangulator t(pts, cons, {0, 0, 1});
    EXPECT_EQ(t.Triangulate(), r.triples);
    for (size_t i = 0; i < cons.size(); ++i) {  // the caller's list is not altered
      EXPECT_EQ(cons[i].v1, r.constraints[i].v1);
      EXPECT_EQ(cons[i].t1, -1);
    }
  }
}

TEST(ConstrainedTriangulator, RingIslandsAndOrderIndependence) {
  // Outer square (counter-clockwise about +z), inner square hole (clockwise), a second island.
  const std::vector<Vec3> p = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {3, 1, 0},
                               {3, 3, 0}, {1, 3, 0}, {6, 0, 0}, {7, 0, 0}, {6.5f, 1, 0}};
  std::vector<EdgeConstraint> c = Loop({0, 1, 2, 3});
  for (auto& e : Loop({4, 7, 6, 5})) c.push_back(e);
  for (auto& e : Loop({8, 9, 10})) c.push_back(e);
  const auto pts = Points(p);
  auto cons = c;
  ConstrainedTriangulator t(pts, cons, {0, 0, 1});
  const auto tris = t.Triangulate();
  EXPECT_EQ(tris.size() / 3, 8u + 1u);  // the ring: 8 + 2 - 2; the island: 1
  double area = 0;
  for (size_t k = 0; k < tris.size(); k += 3) area += TriangleArea(p[static_cast<size_t>(tris[k])], p[static_cast<size_t>(tris[k + 1])], p[static_cast<size_t>(tris[k + 2])]);
  EXPECT_NEAR(area, 16.0 - 4.0 + 0.5, 1e-6);
  const auto reference = SortedTriples(tris);
  std::mt19937 rng(1);
  for (int round = 0; round < 10; ++round) {
    std::vector<int> perm(p.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::shuffle(perm.begin(), perm.end(), rng);
    std::vector<Vec3> q(p.size());
    for (size_t i = 0; i < p.size(); ++i) q[static_cast<size_t>(perm[i])] = p[i];
    std::vector<EdgeConstraint> cc;
    for (auto& e : c) cc.emplace_back(perm[static_cast<size_t>(e.v1)], perm[static_cast<size_t>(e.v2)]);
    std::shuffle(cc.begin(), cc.end(), rng);
    const auto qp = Points(q);
    ConstrainedTriangulator u(qp, cc, {0, 0, 1});
    const auto tu = u.Triangulate();
    double a2 = 0;
    for (size_t k = 0; k < tu.size(); k += 3) a2 += TriangleArea(q[static_cast<size_t>(tu[k])], q[static_cast<size_t>(tu[k + 1])], q[static_cast<size_t>(tu[k + 2])]);
    EXPECT_NEAR(a2, 12.5, 1e-6);
    EXPECT_EQ(tu.size(), tris.size());
  }
}

TEST(ConstrainedTriangulator, RandomPolygonsWithHolesMatchCgal) {
  std::mt19937 rng(2024);
  int compared = 0;
  for (int round = 0; round < 150; ++round) {
    const int outer = 3 + static_cast<int>(rng() % 60);
    const PolygonWithHoles poly = RandomPolygon(rng, outer, round % 5 == 0 ? 0 : 4, round % 2 == 1);
    // The normal of the construction: counter-clockwise outer loop about it.
    Vec3 normal;
    {
      // Newell's normal of the outer loop (the loop that holds the most points is the outer one).
      std::vector<std::vector<int>> next(poly.points.size());
      for (auto& e : poly.constraints) next[static_cast<size_t>(e.v1)].push_back(e.v2);
      for (size_t i = 0; i < poly.points.size(); ++i) {
        const Vec3 a = poly.points[i], b = poly.points[static_cast<size_t>(next[i][0])];
        normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
      }
    }
    const auto pts = Points(poly.points);
    auto cons = poly.constraints;
    ConstrainedTriangulator t(pts, cons, normal);
    const auto tris = t.Triangulate();
    SCOPED_TRACE("round " + std::to_string(round));
    const int V = static_cast<int>(poly.points.size());
    EXPECT_EQ(static_cast<int>(tris.size() / 3), V + 2 * poly.holes - 2);
    // Every constraint is an edge, in its own direction.
    const auto edges = DirectedEdges(tris);
    for (auto& e : poly.constraints) EXPECT_TRUE(edges.count({e.v1, e.v2})) << e.ToString();
    // Counter-clockwise about the normal in space.
    for (size_t k = 0; k < tris.size(); k += 3) {
      const Vec3 a = poly.points[static_cast<size_t>(tris[k])], b = poly.points[static_cast<size_t>(tris[k + 1])],
                 c = poly.points[static_cast<size_t>(tris[k + 2])];
      EXPECT_GT(Vec3::dot(Vec3::cross(b - a, c - a), normal), 0.0f);
    }
    std::vector<std::pair<int, int>> cgalEdges;
    for (auto& e : poly.constraints) cgalEdges.emplace_back(e.v1, e.v2);
    const auto reference = cgal_reference::DomainTriangles(NormalisedCoords(t, poly.points.size()), cgalEdges);
    EXPECT_EQ(SortedTriples(tris), reference);
    ++compared;
  }
  EXPECT_EQ(compared, 150);
}

TEST(ConstrainedTriangulator, RandomSimplePolygonsMatchCgal) {
  std::mt19937 rng(77);
  for (int round = 0; round < 40; ++round) {
    const int n = 10 + static_cast<int>(rng() % 140);
    const SimplePolygon poly = RandomSimplePolygon(rng, n);
    const auto pts = Points(poly.points);
    auto cons = poly.constraints;
    ConstrainedTriangulator t(pts, cons, {0, 0, 1});
    const auto tris = t.Triangulate();
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(n) + " vertices");
    EXPECT_EQ(static_cast<int>(tris.size() / 3), n - 2);
    const auto edges = DirectedEdges(tris);
    for (auto& e : poly.constraints) EXPECT_TRUE(edges.count({e.v1, e.v2})) << e.ToString();
    std::vector<std::pair<int, int>> cgalEdges;
    for (auto& e : poly.constraints) cgalEdges.emplace_back(e.v1, e.v2);
    EXPECT_EQ(SortedTriples(tris), cgal_reference::DomainTriangles(NormalisedCoords(t, poly.points.size()), cgalEdges));
  }
}

// Mended fault: with the reference counter rule some valid constraints of complex outlines are
// abandoned and the inside fill leaks; with the counter reset on every swap none is.
TEST(ConstrainedTriangulator, CounterResetOnEverySwapKeepsEveryConstraint) {
  std::mt19937 rng(1);
  int missingParts = 0, missingOurs = 0, leakingParts = 0, leakingOurs = 0;
  for (int round = 0; round < 30; ++round) {
    const int n = 150 + static_cast<int>(rng() % 150);
    const SimplePolygon poly = RandomSimplePolygon(rng, n);
    const auto pts = Points(poly.points);
    auto c1 = poly.constraints, c2 = poly.constraints;
    ConstrainedTriangulator ours(pts, c1, {0, 0, 1});
    PartsCounterRuleTriangulator parts(pts, c2, {0, 0, 1});
    const auto t1 = ours.Triangulate(), t2 = parts.Triangulate();
    const auto e1 = DirectedEdges(t1), e2 = DirectedEdges(t2);
    for (auto& e : poly.constraints) {
      missingOurs += e1.count({e.v1, e.v2}) ? 0 : 1;
      missingParts += e2.count({e.v1, e.v2}) ? 0 : 1;
    }
    leakingOurs += static_cast<int>(t1.size() / 3) != n - 2;
    leakingParts += static_cast<int>(t2.size() / 3) != n - 2;
  }
  EXPECT_EQ(missingOurs, 0);
  EXPECT_EQ(leakingOurs, 0);
  EXPECT_GT(missingParts, 0);
  EXPECT_GT(leakingParts, 0);
  std::printf("[ counter rule ] 30 random simple polygons of 150-300 vertices: the reference rule misses %d constraints "
              "(%d fills leak), reset on every swap misses %d\n", missingParts, leakingParts, missingOurs);
}

// Mended fault: outlines with long runs of nearly collinear points (a cut across an older flat
// cut face, or across the faces of a box) put points within rounding of triangle edges. The side
// test is not exactly antisymmetric in floats, so both rows at such an edge may send the walk
// across it; the reference walk then bounces until its step limit and leaves the point out.
TEST(ConstrainedTriangulator, NearlyCollinearOutlinesPlaceEveryPoint) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> u(-1, 1), t(0.05f, 0.95f);
  int rounds = 0;
  for (int round = 0; round < 60; ++round) {
    // A convex polygon of 3 to 6 corners in a random plane, every side holding 2 to 12 extra
    // points, each computed in floats on its side (and so only nearly on it).
    const int corners = 3 + round % 4;
    Vec3 nrm;
    do nrm = Vec3(u(rng), u(rng), u(rng)); while (nrm.magnitude() < 0.2f);
    nrm = nrm.normalized();
    const Vec3 ex = Vec3::cross(nrm, std::fabs(nrm.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)).normalized();
    const Vec3 ey = Vec3::cross(nrm, ex);
    std::vector<Vec3> corner;
    for (int c = 0; c < corners; ++c) {
      const float a = 6.2831853f * (static_cast<float>(c) + 0.3f * t(rng)) / static_cast<float>(corners);
      corner.push_back(ex * std::cos(a) + ey * std::sin(a) + Vec3(0.3f, -0.2f, 0.1f));
    }
    std::vector<Vec3> p;
    for (int c = 0; c < corners; ++c) {
      const Vec3 a = corner[static_cast<size_t>(c)], b = corner[static_cast<size_t>((c + 1) % corners)];
      p.push_back(a);
      std::vector<float> ts(2 + rng() % 11);
      for (float& x : ts) x = t(rng);
      std::sort(ts.begin(), ts.end());
      for (float x : ts) p.push_back(a + (b - a) * x);
    }
    const int n = static_cast<int>(p.size());
    std::vector<EdgeConstraint> c;
    for (int i = 0; i < n; ++i) c.emplace_back(i, (i + 1) % n);
    const auto pts = Points(p);
    auto cons = c;
    ConstrainedTriangulator tri(pts, cons, nrm);
    const auto tris = tri.Triangulate();
    SCOPED_TRACE("round " + std::to_string(round));
    std::set<int> used(tris.begin(), tris.end());
    EXPECT_EQ(used.size(), static_cast<size_t>(n));
    const auto edges = DirectedEdges(tris);
    for (auto& e : c) EXPECT_TRUE(edges.count({e.v1, e.v2})) << e.ToString();
    EXPECT_EQ(static_cast<int>(tris.size() / 3), n - 2);
    ++rounds;
  }
  EXPECT_EQ(rounds, 60);
}

// The outline of a second cut of the torus (a cut across the first cut's flat face): a run of
// nearly collinear points. The reference walk leaves points 29 and two others out here, five
// constraints go missing and the fill leaks (45 triangles instead of 32).
TEST(ConstrainedTriangulator, RecordedTorusOutlinePlacesEveryPoint) {
  const std::vector<Vec3> p = {
      {0.455603093f, 1.0f, 0}, {0.356145769f, 1.0f, 0}, {0.465944737f, 0.996248126f, 0},
      {0.492057741f, 0.986774147f, 0}, {0.313113064f, 0.991630256f, 0}, {0.228266835f, 0.940376997f, 0},
      {0.196244106f, 0.921032965f, 0}, {0.185956061f, 0.903805077f, 0}, {0.319177717f, 0.659338892f, 0},
      {0.331793666f, 0.657375634f, 0}, {0.270392925f, 0.666930795f, 0}, {0.30732432f, 0.661183596f, 0},
      {0.137022763f, 0.810777843f, 0}, {0.152655974f, 0.73392421f, 0}, {0.156302467f, 0.715997934f, 0},
      {0.209945515f, 0.687142432f, 0}, {0.249638304f, 0.665790975f, 0}, {0.262775153f, 0.666512489f, 0},
      {0.261014551f, 0.666415751f, 0}, {0.0527418517f, 0.186357498f, 0}, {0.0533046387f, 0.187272877f, 0},
      {0.050997965f, 0.183521345f, 0}, {0.0563817285f, 0.187266096f, 0}, {0.0055757463f, 0.0573126972f, 0},
      {0.0f, 0.10739018f, 0}, {0.0106848907f, 0.0114260959f, 0}, {0.0119570866f, 0.0f, 0},
      {0.0129090883f, 0.126661226f, 0}, {0.106357284f, 0.194025308f, 0}, {0.438631028f, 0.876963615f, 0},
      {0.422791213f, 0.84440726f, 0}, {0.351535141f, 0.697951198f, 0}, {0.383519709f, 0.76369071f, 0},
      {0.360295475f, 0.715956807f, 0}, {0.0965306163f, 0.173828065f, 0}, {0.0681871921f, 0.115572475f, 0}};
  const std::vector<std::pair<int, int>> e = {{1, 0}, {0, 2}, {2, 3}, {4, 1}, {6, 5}, {5, 4}, {7, 6}, {9, 8}, {11, 10}, {8, 11}, {12, 7}, {14, 13}, {13, 12}, {16, 15}, {15, 14}, {10, 17}, {18, 16}, {17, 18}, {19, 20}, {21, 19}, {20, 22}, {23, 24}, {25, 23}, {26, 25}, {27, 21}, {24, 27}, {22, 28}, {3, 29}, {29, 30}, {31, 9}, {30, 32}, {32, 33}, {33, 31}, {28, 34}, {34, 35}, {35, 26}};
  std::vector<EdgeConstraint> c;
  for (auto [a, b] : e) c.emplace_back(a, b);
  const auto pts = Points(p);
  auto cons = c;
  ConstrainedTriangulator tri(pts, cons, {0, 0, -1});
  const auto tris = tri.Triangulate();
  std::set<int> used(tris.begin(), tris.end());
  EXPECT_EQ(used.size(), p.size());
  const auto edges = DirectedEdges(tris);
  for (auto& x : c) EXPECT_TRUE(edges.count({x.v1, x.v2})) << x.ToString();
  EXPECT_EQ(tris.size() / 3, 32u);  // two islands: 36 - 2 * 2
}

TEST(ConstrainedTriangulator, StarPolygonEveryConstraintAnEdge) {
  for (int n : {10, 101, 2000}) {
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i) {
      const double a = 2.0 * 3.14159265358979 * i / n;
      const float r = (i % 2 == 0) ? 1.0f : 0.5f;
      p.emplace_back(r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a)), 0.0f);
    }
    std::vector<EdgeConstraint> c;
    for (int i = 0; i < n; ++i) c.emplace_back(i, (i + 1) % n);
    const auto pts = Points(p);
    auto cons = c;
    ConstrainedTriangulator t(pts, cons, {0, 0, 1});
    const auto tris = t.Triangulate();
    SCOPED_TRACE(n);
    EXPECT_EQ(static_cast<int>(tris.size() / 3), n - 2);
    const auto edges = DirectedEdges(tris);
    int missing = 0;
    for (auto& e : c) missing += edges.count({e.v1, e.v2}) ? 0 : 1;
    EXPECT_EQ(missing, 0);
    double area = 0, expect = 0;
    for (size_t k = 0; k < tris.size(); k += 3) area += TriangleArea(p[static_cast<size_t>(tris[k])], p[static_cast<size_t>(tris[k + 1])], p[static_cast<size_t>(tris[k + 2])]);
    for (int i = 0; i < n; ++i) {
      const Vec3 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
      expect += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
    }
    EXPECT_NEAR(area, expect, 1e-4 * expect);
  }
}

TEST(ConstrainedTriangulator, DirectFormsGiveTheSameResult) {
  std::mt19937 rng(99);
  for (int round = 0; round < 80; ++round) {
    PolygonWithHoles poly = RandomPolygon(rng, 3 + static_cast<int>(rng() % 40), 3, false);
    // Coincident clusters: copies of some points within 1e-5, spliced into their loops, plus
    // constraints whose two ends are one point, and now and then tagged constraint records.
    std::uniform_real_distribution<float> j(-6e-6f, 6e-6f);
    const size_t copies = rng() % 6;
    for (size_t k = 0; k < copies && !poly.constraints.empty(); ++k) {
      const size_t ci = rng() % poly.constraints.size();
      const int a = poly.constraints[ci].v1;
      const int id = static_cast<int>(poly.points.size());
      poly.points.push_back(poly.points[static_cast<size_t>(a)] + Vec3(j(rng), j(rng), 0));
      const int b = poly.constraints[ci].v2;
      poly.constraints[ci] = EdgeConstraint(a, id);
      poly.constraints.emplace_back(id, b);
      if (rng() % 2) poly.constraints.emplace_back(id, id);
    }
    if (round % 3 == 0 && !poly.constraints.empty()) {
      const size_t ci = rng() % poly.constraints.size();
      poly.constraints[ci].t1 = static_cast<int>(rng() % 7);
      poly.constraints[ci].t2 = static_cast<int>(rng() % 7);
    }
    const auto pts = Points(poly.points);
    auto c1 = poly.constraints, c2 = poly.constraints;
    ConstrainedTriangulator fast(pts, c1, {0, 0, 1});
    DirectConstrainedTriangulator direct(pts, c2, {0, 0, 1});
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(fast.Triangulate(), direct.Triangulate());
    ASSERT_EQ(c1.size(), c2.size());
    for (size_t i = 0; i < c1.size(); ++i) {
      EXPECT_EQ(c1[i].t1, c2[i].t1);
      EXPECT_EQ(c1[i].t2, c2[i].t2);
      EXPECT_EQ(c1[i].t1Edge, c2[i].t1Edge);
    }
  }
}

// Mended fault: the walk of FindIntersectingEdges logs its warning where it fails, and no
// input makes the constraint steps loop for ever.
TEST(ConstrainedTriangulator, DegenerateConstraintsEndAndWarn) {
  gWarnings = 0;
  FractureLog::SetWarningSink(&CountWarning);
  // Collinear points with a constraint passing through a third point, crossing constraints,
  // constraints to coincident points, and loops running the wrong way.
  const std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}, {1, 0, 0}, {0.5f, 0.5f, 0}, {1.5f, -0.5f, 0}};
  std::vector<EdgeConstraint> c = {EdgeConstraint(0, 2), EdgeConstraint(3, 4), EdgeConstraint(1, 5), EdgeConstraint(6, 7),
                                   EdgeConstraint(2, 0), EdgeConstraint(4, 3), EdgeConstraint(0, 3), EdgeConstraint(3, 2)};
  const auto pts = Points(p);
  ConstrainedTriangulator t(pts, c, {0, 0, 1});
  const auto tris = t.Triangulate();
  for (int i : tris) {
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 8);
  }
  // Without coincident points: the constraint 4 -> 1 runs through point 0.
  const std::vector<Vec3> q = {{1, 1, 0}, {0, 2, 0}, {3, 3, 0}, {0, 3, 0}, {2, 0, 0}, {0, 1, 0}, {1, 2, 0}};
  std::vector<EdgeConstraint> d = {EdgeConstraint(4, 1), EdgeConstraint(4, 4), EdgeConstraint(6, 2), EdgeConstraint(6, 6),
                                   EdgeConstraint(0, 5)};
  const auto qts = Points(q);
  ConstrainedTriangulator u(qts, d, {0, 0, 1});
  for (int i : u.Triangulate()) {
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 7);
  }
  FractureLog::SetWarningSink(nullptr);
  EXPECT_GE(gWarnings, 1);
}

TEST(ConstrainedTriangulator, RandomGarbageNeitherCrashesNorHangs) {
  std::mt19937 rng(5);
  gWarnings = 0;
  FractureLog::SetWarningSink(&CountWarning);
  for (int round = 0; round < 150; ++round) {
    const int n = 3 + static_cast<int>(rng() % 30);
    std::vector<Vec3> p;
    // Points on a coarse lattice: many collinear and coincident ones.
    for (int i = 0; i < n; ++i) p.emplace_back(static_cast<float>(rng() % 5), static_cast<float>(rng() % 5), 0.0f);
    std::vector<EdgeConstraint> c;
    const int m = static_cast<int>(rng() % 40);
    for (int k = 0; k < m; ++k) c.emplace_back(static_cast<int>(rng() % static_cast<unsigned>(n)), static_cast<int>(rng() % static_cast<unsigned>(n)));
    const auto pts = Points(p);
    ConstrainedTriangulator t(pts, c, {0, 0, (round % 2) ? 1.0f : -1.0f});
    const auto tris = t.Triangulate();
    ASSERT_EQ(tris.size() % 3, 0u);
    for (int i : tris) {
      ASSERT_GE(i, 0);
      ASSERT_LT(i, n);
    }
  }
  FractureLog::SetWarningSink(nullptr);
  // Walks along constraints through collinear and coincident points fail here and there.
  EXPECT_GT(gWarnings, 0);
  std::printf("[ garbage ] %d warnings \"Failed to find final triangle, exiting early.\"\n", gWarnings);
}

// A constraint that crosses k edges costs O(k): each diagonal swap looks only at the edge records
// naming its two rows, not at every record queued or made so far.
TEST(ConstrainedTriangulator, RecoveryWorkGrowsLinearlyWithTheEdgesCrossed) {
  // Two rows of points, staggered, and one constraint along the middle from end to end.
  for (int n : {200, 800}) {
    std::vector<Vec3> p = {{-1.0f, 0.5f, 0.0f}, {static_cast<float>(n) + 1.0f, 0.5f, 0.0f}};
    for (int i = 0; i < n; ++i) {
      p.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
      p.emplace_back(static_cast<float>(i) + 0.5f, 0.0f, 0.0f);
    }
    std::vector<EdgeConstraint> c = {EdgeConstraint(0, 1)};
    const auto pts = Points(p);
    ConstrainedTriangulator t(pts, c, {0, 0, 1});
    t.Triangulate();
    // The constraint crosses about 2n edges; the direct pass would look at about n² records.
    EXPECT_LT(t.edgeRecordVisits(), 50L * n) << n << " points per row";
  }
}
