#include "fracture/fragment/triangulator.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

#include "fracture/utilities/bin_sort.h"
#include "fracture/utilities/math_utils.h"

using platform::Vec2;
using platform::Vec3;

std::string TriangulationPoint::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f) -> %d", static_cast<double>(coords.x), static_cast<double>(coords.y), bin);
  return buf;
}

namespace {
// A unit vector along n, also for normals shorter than 1e-5 (scaled up first); zero only for a
// zero or non-finite n.
Vec3 RobustUnit(Vec3 n) {
  const float m = std::fmax(std::fabs(n.x), std::fmax(std::fabs(n.y), std::fabs(n.z)));
  if (!(m > 0.0f) || !std::isfinite(m)) return Vec3::zero();
  return (n / m).normalized();
}
}  // namespace

Triangulator::Triangulator(std::span<const MeshVertex> inputPoints, Vec3 normal_) {
  normalizationScaleFactor = 1.0f;
  if (inputPoints.size() < 3) return;
  N = static_cast<int>(inputPoints.size());
  triangleCount = 2 * N + 1;
  triangulation.assign(static_cast<size_t>(triangleCount) * kRowStride, 0);
  skipTriangle.assign(static_cast<size_t>(triangleCount), 0);
  points.resize(static_cast<size_t>(N) + 3);
  normal = normal_;

  Vec3 e1 = (inputPoints[0].position - inputPoints[1].position).normalized();
  Vec3 m = normal.normalized();
  Vec3 e2 = Vec3::cross(e1, m).normalized();
  if (e2 == Vec3::zero()) {
    // Mended fault: the reference frame collapses when the first two points lie within 1e-5 of each
    // other (or along the normal, or the normal is shorter than 1e-5), and every coordinate would
    // become NaN. Take instead a fixed axis of the plane: the cross product of the normal with
    // the world axis least aligned with it. cross(e1, e2) = -m still holds, so the orientation
    // contract of the result is unchanged.
    m = RobustUnit(normal);
    if (m == Vec3::zero()) {
      degenerate = true;
      for (int i = 0; i < N; ++i) points[static_cast<size_t>(i)] = TriangulationPoint(i, Vec2(0.0f, 0.0f));
      return;
    }
    const float ax = std::fabs(m.x), ay = std::fabs(m.y), az = std::fabs(m.z);
    const Vec3 axis = (ax <= ay && ax <= az) ? Vec3(1, 0, 0) : (ay <= az ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
    e1 = Vec3::cross(m, axis).normalized();
    e2 = Vec3::cross(e1, m).normalized();
  }
  for (int i = 0; i < N; ++i) {
    const Vec3 p = inputPoints[static_cast<size_t>(i)].position;
    points[static_cast<size_t>(i)] = TriangulationPoint(i, Vec2(Vec3::dot(e1, p), Vec3::dot(e2, p)));
  }
}

std::vector<int> Triangulator::Triangulate() {
  if (N < 3 || degenerate) return {};
  AddSuperTriangle();
  NormalizeCoordinates();
  if (degenerate) return {};
  ComputeTriangulation();
  DiscardTrianglesWithSuperTriangleVertices();
  return CollectTriangles();
}

std::vector<int> Triangulator::CollectTriangles() const {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(3 * triangleCount));
  for (int r = 0; r < triangleCount && r <= lastRow; ++r) {
    if (skipTriangle[static_cast<size_t>(r)]) continue;
    out.push_back(T(r, V1));
    out.push_back(T(r, V2));
    out.push_back(T(r, V3));
  }
  return out;
}

void Triangulator::AddSuperTriangle() {
  points[static_cast<size_t>(N)] = TriangulationPoint(N, Vec2(-100.0f, -100.0f));
  points[static_cast<size_t>(N) + 1] = TriangulationPoint(N + 1, Vec2(0.0f, 100.0f));
  points[static_cast<size_t>(N) + 2] = TriangulationPoint(N + 2, Vec2(100.0f, -100.0f));
  SetRow(SUPERTRIANGLE, N, N + 1, N + 2, OUT_OF_BOUNDS, OUT_OF_BOUNDS, OUT_OF_BOUNDS);
}

void Triangulator::NormalizeCoordinates() {
  constexpr float big = std::numeric_limits<float>::max();
  float xMin = big, yMin = big, xMax = -big, yMax = -big;
  for (int i = 0; i < N; ++i) {
    const Vec2 c = points[static_cast<size_t>(i)].coords;
    if (c.x < xMin) xMin = c.x;
    if (c.y < yMin) yMin = c.y;
    if (c.x > xMax) xMax = c.x;
    if (c.y > yMax) yMax = c.y;
  }
  const float dx = xMax - xMin, dy = yMax - yMin;
  normalizationScaleFactor = dx > dy ? dx : dy;
  const float scale = normalizationScaleFactor;
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    // Mended fault: a zero (or non-finite) extent would give non-finite coordinates. Such points
    // span no area, and the reference walk would place none of them: the result is empty, and the
    // coordinates stay finite offsets from the box corner for the caller's texture mapping.
    for (int i = 0; i < N; ++i) {
      Vec2& c = points[static_cast<size_t>(i)].coords;
      c = Vec2(c.x - xMin, c.y - yMin);
      if (!std::isfinite(c.x)) c.x = 0.0f;
      if (!std::isfinite(c.y)) c.y = 0.0f;
    }
    degenerate = true;
    return;
  }
  for (int i = 0; i < N; ++i) {
    Vec2& c = points[static_cast<size_t>(i)].coords;
    c = Vec2((c.x - xMin) / scale, (c.y - yMin) / scale);
  }
}

std::span<TriangulationPoint> Triangulator::SortPointsIntoBins() {
  // The 32-bit float N^0.25 (the double power rounded once to float), rounded half to even.
  const float root = static_cast<float>(std::pow(static_cast<double>(N), 0.25));
  const int n = static_cast<int>(std::nearbyint(root));
  const float f = static_cast<float>(n) * 0.99f;
  for (int k = 0; k < N; ++k) {
    TriangulationPoint& p = points[static_cast<size_t>(k)];
    // Mended fault: truncating a non-finite or out-of-range product is undefined; clamp so that a
    // bin number always lies in 0 .. n² - 1 (finite coordinates in [0, 1] are unaffected).
    const float fy = f * p.coords.y, fx = f * p.coords.x;
    int i = (fy >= 0.0f) ? (fy < static_cast<float>(n) ? static_cast<int>(fy) : n - 1) : 0;
    int j = (fx >= 0.0f) ? (fx < static_cast<float>(n) ? static_cast<int>(fx) : n - 1) : 0;
    if (i > n - 1) i = n - 1;
    if (j > n - 1) j = n - 1;
    p.bin = BinSort::GetBinNumber(i, j, n);
  }
  return BinSort::Sort(std::span<TriangulationPoint>(points), N, n * n, sortedStorage_);
}

int Triangulator::FindRowForUnplacedPoint(Vec2 p, int last) const {
  // Mended fault, reached only where the reference walk has failed: a row that holds the point, or
  // failing that one of two rows that each put the point across their shared edge only.
  for (int r = 0; r <= last; ++r) {
    if (FailedEdges(P(T(r, V1)), P(T(r, V2)), P(T(r, V3)), p) == 0) return r;
  }
  for (int r = 0; r <= last; ++r) {
    const unsigned f = FailedEdges(P(T(r, V1)), P(T(r, V2)), P(T(r, V3)), p);
    if (f != 1 && f != 2 && f != 4) continue;
    const int col = f == 1 ? E12 : (f == 2 ? E23 : E31);
    const int nb = T(r, col);
    if (nb == OUT_OF_BOUNDS) continue;
    int back;
    if (!FindSharedEdge(nb, r, back)) continue;
    const unsigned g = FailedEdges(P(T(nb, V1)), P(T(nb, V2)), P(T(nb, V3)), p);
    if (g == (1u << (back - E12))) return r;
  }
  return OUT_OF_BOUNDS;
}

bool Triangulator::ComputeTriangulation() {
  FreezeCoordinates();
  int t = 0;
  int last = 0;
  std::span<TriangulationPoint> sorted = SortPointsIntoBins();
  for (int k = 0; k < N; ++k) {
    const TriangulationPoint& p = sorted[static_cast<size_t>(k)];
    if (t == OUT_OF_BOUNDS) {
      // Mended fault: in the reference algorithm a walk that ran off the border (only a point with non-finite
      // coordinates can) leaves t at -1, and no later point is placed at all.
      t = last;
    }
    int steps = 1;
    int previous = OUT_OF_BOUNDS;
    int insertInto = OUT_OF_BOUNDS;
    for (;;) {
      const Vec2 a = P(T(t, V1)), b = P(T(t, V2)), c = P(T(t, V3));
      int exit;
      if (!RightOf(a, b, p.coords)) {
        exit = E12;
      } else if (!RightOf(b, c, p.coords)) {
        exit = E23;
      } else if (!RightOf(c, a, p.coords)) {
        exit = E31;
      } else {
        insertInto = t;
        break;
      }
      const int next = T(t, exit);
      if (next != OUT_OF_BOUNDS && next == previous) {
        // Mended fault: the walk turns back to the row it came from. The side test is not exactly
        // antisymmetric in floats, so a point within rounding of a shared edge can lie "across"
        // it seen from both rows; the reference walk then bounces between the two until its step
        // limit and leaves the point out silently. The point lies on that edge: insert it into
        // whichever of the two rows it passes the other two edges of.
        const unsigned here = FailedEdges(a, b, c, p.coords);
        const int back = exit;
        if (here == (1u << (back - E12))) {
          insertInto = t;
          break;
        }
        int there;
        if (FindSharedEdge(next, t, there) &&
            FailedEdges(P(T(next, V1)), P(T(next, V2)), P(T(next, V3)), p.coords) == (1u << (there - E12))) {
          insertInto = next;
          break;
        }
      }
      previous = t;
      t = next;
      if (steps > last) break;  // not placed by the walk
      ++steps;
      if (t == OUT_OF_BOUNDS) break;
    }
    if (insertInto == OUT_OF_BOUNDS) insertInto = FindRowForUnplacedPoint(p.coords, last);
    if (insertInto != OUT_OF_BOUNDS) {
      InsertPointIntoTriangle(p.index, insertInto, last);
      last += 2;
      t = last;  // the next walk starts in the newest row
    }
  }
  lastRow = last;
  return true;
}

void Triangulator::InsertPointIntoTriangle(int p, int t, int triangleCount_) {
  const int t1 = triangleCount_ + 1, t2 = triangleCount_ + 2;
  const int a = T(t, V1), b = T(t, V2), c = T(t, V3);
  const int nab = T(t, E12), nbc = T(t, E23), nca = T(t, E31);
  SetRow(t1, p, b, c, t2, nbc, t);
  SetRow(t2, p, a, b, t, nab, t1);
  SetRow(t, p, c, a, t1, nca, t2);
  UpdateAdjacency(nab, t, t2);
  UpdateAdjacency(nbc, t, t1);
  RestoreDelauneyTriangulation(p, t, t1, t2);
}

void Triangulator::RestoreDelauneyTriangulation(int p, int t1, int t2, int t3) {
  // The stack holds (row of p, row across its far edge) pairs and is worked last in, first out.
  // Pairs whose far row is OUT_OF_BOUNDS are never pushed: popping them would do nothing. Each
  // pass pops one pair and pushes at most two, so the stack never outgrows 3 + swaps.
  // Every swap raises the number of triangles around p by one, so a consistent triangulation
  // needs at most about N of them; the cap only guards against rounding-made cycles.
  long budget = 4L * (static_cast<long>(N) + 3) + 64;
  size_t top = 0;
  auto push = [&](int a, int b) {
    if (b == OUT_OF_BOUNDS) return;
    if (top == swapStack_.size()) swapStack_.resize(2 * top + 64);
    swapStack_[top++] = {a, b};
  };
  push(t1, T(t1, E23));
  push(t2, T(t2, E23));
  push(t3, T(t3, E23));
  const Vec2 pp = P(p);
  if (top == 0) return;
  // The pair on top of the stack is held in a, b rather than in memory: after a swap the pair
  // pushed last is the next one popped, so it never goes through the stack.
  auto [a, b] = swapStack_[--top];
  for (;;) {
    int c, d;
    if (SwapQuadDiagonalIfNeeded(p, pp, a, b, c, d)) {
      if (--budget <= 0) break;
      if (d != OUT_OF_BOUNDS) {
        push(a, c);
        a = b;
        b = d;
        continue;
      }
      if (c != OUT_OF_BOUNDS) {
        b = c;
        continue;
      }
    }
    if (top == 0) break;
    std::tie(a, b) = swapStack_[--top];
  }
}

bool Triangulator::SwapQuadDiagonalIfNeeded(int p, Vec2 pp, int t1, int t2, int& t3, int& t4) {
  // The shared edge runs s0 -> s1 in t2, o is t2's third corner, t3 and t4 its other two
  // neighbours. Branches, not index arithmetic: the first case is by far the most common, and
  // speculation then loads the corners without waiting for the comparisons.
  const int* r2 = Row(t2);
  int s0, s1, o;
  if (r2[E12] == t1) {
    s0 = r2[V1]; s1 = r2[V2]; o = r2[V3];
    t3 = r2[E23]; t4 = r2[E31];
  } else if (r2[E23] == t1) {
    s0 = r2[V2]; s1 = r2[V3]; o = r2[V1];
    t3 = r2[E31]; t4 = r2[E12];
  } else {
    s0 = r2[V3]; s1 = r2[V1]; o = r2[V2];
    t3 = r2[E12]; t4 = r2[E23];
  }
  const bool swap = precisePredicates ? SwapTestPrecise(P(s1), P(s0), P(o), pp) : SwapTestShortCircuit(P(s1), P(s0), P(o), pp);
  if (swap) {
    const int t1E31 = T(t1, E31);
    UpdateAdjacency(t3, t2, t1);
    UpdateAdjacency(t1E31, t1, t2);
    const int t1E12 = T(t1, E12);
    SetRow(t1, p, s1, o, t1E12, t3, t2);
    SetRow(t2, p, o, s0, t1, t4, t1E31);
  }
  return swap;
}

void Triangulator::DiscardTrianglesWithSuperTriangleVertices() {
  for (int r = 0; r < triangleCount; ++r) {
    if (TriangleContainsVertex(r, N) || TriangleContainsVertex(r, N + 1) || TriangleContainsVertex(r, N + 2)) {
      skipTriangle[static_cast<size_t>(r)] = 1;
    }
  }
}

