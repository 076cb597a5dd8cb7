#include "fracture/fragment/constrained_triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "fracture/utilities/coincidence_grid.h"
#include "fracture/utilities/fracture_log.h"
#include "fracture/utilities/loop_winding.h"
#include "fracture/utilities/math_utils.h"

using platform::Vec2;

namespace {
constexpr const char* kFinalTriangleWarning = "Failed to find final triangle, exiting early.";
}

std::string Quad::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "T%d/T%d (V%d,V%d,V%d,V%d)", t1, t2, q1, q2, q3, q4);
  return buf;
}

ConstrainedTriangulator::ConstrainedTriangulator(std::span<const MeshVertex> inputPoints,
                                                 std::vector<EdgeConstraint>& constraints_, platform::Vec3 normal_)
    : Triangulator(inputPoints, normal_), constraints(constraints_) {}

std::vector<int> ConstrainedTriangulator::Triangulate() {
  if (N <= 2 || degenerate) return {};
  AddSuperTriangle();
  NormalizeCoordinates();
  if (degenerate) return {};
  if (!constraints.empty()) {
    bool closePoints = false;
    std::vector<int> representative = ClosePointRepresentatives(closePoints);
    // Mended fault: the reference segment test counts an end within the coincidence distance of
    // a corner as shared, so a constraint beside a distinct point that close is never forced in
    // and the fill floods across it. Here shared ends are decided by point slot (no two slots
    // coincide: points at the same position are welded into one), and where points lie that
    // close the float tests are not to be trusted either: such input is triangulated in double
    // precision from the start.
    if (!representative.empty()) return TriangulateWelded(representative, closePoints);
    return TriangulateNormalized(closePoints);
  }
  return TriangulateNormalized(false);
}

std::vector<int> ConstrainedTriangulator::TriangulateNormalized(bool precise) {
  if (constraints.empty()) {
    ComputeTriangulation();
  } else {
    const std::vector<EdgeConstraint> given = constraints;
    precisePredicates = precise;
    constraintLost_ = false;
    ComputeTriangulation();
    ApplyConstraints();
    if (constraintLost_ && !precise) {
      // Mended fault: with long runs of nearly collinear points (very fine outlines) the float
      // tests can make sliver triangles that no swap sequence resolves, and a constraint is lost;
      // the fill then floods past it. The whole triangulation is run again with the tests in
      // double precision. Inputs that lose no constraint keep the float result unchanged.
      constraints = given;  // the rows written into the caller's records are undone too
      triangulation.assign(triangulation.size(), 0);
      std::fill(skipTriangle.begin(), skipTriangle.end(), static_cast<unsigned char>(0));
      lastRow = 0;
      AddSuperTriangle();
      precisePredicates = true;
      ComputeTriangulation();
      ApplyConstraints();
    }
    DiscardTrianglesViolatingConstraints();
    if (precise) KeepEnclosedTrianglesWhereTheFillLeaked();
  }
  DiscardTrianglesWithSuperTriangleVertices();
  return CollectTriangles();
}

void ConstrainedTriangulator::ReportWalkFailure() {
  constraintLost_ = true;
  // A float run that loses a constraint is run again: only the final run's failures are told.
  if (precisePredicates) FractureLog::Warning(kFinalTriangleWarning);
}

std::vector<int> ConstrainedTriangulator::ClosePointRepresentatives(bool& closePoints) const {
  // The coordinates are in the plane; the grid's third axis holds a constant off its cell faces,
  // so the grid's rule is exactly the plane one: (dx² + dy²) + 0.
  const float z = static_cast<float>(CoincidenceGrid::kCellSize * 0.25);
  CoincidenceGrid grid(static_cast<size_t>(N));
  std::vector<int> representative(static_cast<size_t>(N));
  bool anyWelded = false;
  closePoints = false;
  for (int i = 0; i < N; ++i) {
    const Vec2 c = points[static_cast<size_t>(i)].coords;
    const platform::Vec3 p(c.x, c.y, z);
    int same = -1;
    grid.ForEachCandidate(p, [&](int j) {
      const Vec2 q = points[static_cast<size_t>(j)].coords;
      if (!MathUtils::PointsEqual(q, c)) return;
      closePoints = true;
      if (q.x == c.x && q.y == c.y && (same == -1 || j < same)) same = j;
    });
    if (same == -1) {
      representative[static_cast<size_t>(i)] = i;
      grid.Insert(i, p);
    } else {
      representative[static_cast<size_t>(i)] = same;
      anyWelded = true;
    }
  }
  if (!anyWelded) representative.clear();
  return representative;
}

std::vector<int> ConstrainedTriangulator::TriangulateWelded(const std::vector<int>& representative, bool precise) {
  // Points at the same normalised position are one point of the triangulation: each is welded
  // into the first of them, the welded problem is triangulated with the coordinates already
  // normalised, and the triangles' corners are mapped back to input indices. Nothing moves.
  const int fullN = N;
  std::vector<TriangulationPoint> full = std::move(points);
  std::vector<int> compact(static_cast<size_t>(fullN) + 3, -1);
  std::vector<int> original;
  for (int i = 0; i < fullN; ++i) {
    if (representative[static_cast<size_t>(i)] != i) continue;
    compact[static_cast<size_t>(i)] = static_cast<int>(original.size());
    original.push_back(i);
  }
  const int M = static_cast<int>(original.size());
  for (int k = 0; k < 3; ++k) {
    compact[static_cast<size_t>(fullN + k)] = M + k;
    original.push_back(fullN + k);
  }
  auto mapped = [&](int v) {
    if (v < 0 || v >= fullN + 3) return -1;  // matches no row
    return v < fullN ? compact[static_cast<size_t>(representative[static_cast<size_t>(v)])] : compact[static_cast<size_t>(v)];
  };

  N = M;
  triangleCount = 2 * M + 1;
  triangulation.assign(static_cast<size_t>(triangleCount) * kRowStride, 0);
  skipTriangle.assign(static_cast<size_t>(triangleCount), 0);
  lastRow = 0;
  points.resize(static_cast<size_t>(M) + 3);
  for (int j = 0; j < M; ++j) points[static_cast<size_t>(j)] = TriangulationPoint(j, full[static_cast<size_t>(original[static_cast<size_t>(j)])].coords);
  AddSuperTriangle();

  // The caller's records are swapped out for the welded ones while the work runs, then get back
  // the rows written into them.
  std::vector<EdgeConstraint> welded;
  welded.reserve(constraints.size());
  for (const EdgeConstraint& c : constraints) welded.emplace_back(mapped(c.v1), mapped(c.v2), c.t1, c.t2, c.t1Edge);
  std::swap(welded, constraints);
  std::vector<int> triangles = TriangulateNormalized(precise);
  std::swap(welded, constraints);
  for (size_t i = 0; i < constraints.size(); ++i) {
    constraints[i].t1 = welded[i].t1;
    constraints[i].t2 = welded[i].t2;
    constraints[i].t1Edge = welded[i].t1Edge;
  }

  for (int& v : triangles) v = original[static_cast<size_t>(v)];
  points = std::move(full);
  N = fullN;
  return triangles;
}

void ConstrainedTriangulator::ClearVisited() {
  if (visitStamp == std::numeric_limits<int>::max()) {  // about to wrap: clear for real
    for (int r = 0; r < triangleCount; ++r) T(r, kVisitedColumn) = 0;
    visitStamp = 0;
  }
  ++visitStamp;
}

void ConstrainedTriangulator::ApplyConstraints() {
  vertexTriangles.assign(static_cast<size_t>(N) + 3, 0);
  // Rows above lastRow were never filled (nothing defines them): skip them.
  for (int r = 0; r < triangleCount && r <= lastRow; ++r) {
    vertexTriangles[static_cast<size_t>(T(r, V1))] = r;
    vertexTriangles[static_cast<size_t>(T(r, V2))] = r;
    vertexTriangles[static_cast<size_t>(T(r, V3))] = r;
  }
  taggedConstraints_.clear();
  for (size_t i = 0; i < constraints.size(); ++i) {
    if (constraints[i].t1 != -1 || constraints[i].t2 != -1) taggedConstraints_.push_back(i);
  }
  records_.Reset(triangleCount);
  globalStepBudget_ = kGlobalStepsPerPoint * (static_cast<long>(N) + 8);
  for (size_t i = 0; i < constraints.size(); ++i) {
    const EdgeConstraint c = constraints[i];
    if (c.v1 == c.v2) continue;
    if (c.v1 < 0 || c.v1 >= N || c.v2 < 0 || c.v2 >= N) continue;  // not an input point: nothing to force
    FindIntersectingEdges(c, vertexTriangles);
    RemoveIntersectingEdges(c);
  }
}

bool ConstrainedTriangulator::FindStartingEdge(const std::vector<int>& vt, const EdgeConstraint& c,
                                               EdgeConstraint& startingEdge) {
  startingEdge = EdgeConstraint(-1, -1);
  int t = vt[static_cast<size_t>(c.v1)];
  ClearVisited();
  for (;;) {
    MarkVisited(t);
    if (TriangleContainsConstraint(t, c)) return false;
    int i;
    if (EdgeConstraintIntersectsTriangle(t, c, i)) {
      startingEdge = EdgeConstraint(T(t, edgeVertex1[i]), T(t, edgeVertex2[i]), t, T(t, i), i);
      return true;
    }
    int next = OUT_OF_BOUNDS;
    for (int col = E12; col <= E31; ++col) {
      const int nb = T(t, col);
      if (nb != OUT_OF_BOUNDS && !IsVisited(nb) && TriangleContainsVertex(nb, c.v1)) {
        next = nb;
        break;
      }
    }
    if (next == OUT_OF_BOUNDS) {
      constraintLost_ = true;
      return false;
    }
    t = next;
  }
}

bool ConstrainedTriangulator::EdgeConstraintIntersectsTriangle(int t, const EdgeConstraint& c, int& i) const {
  const int* r = Row(t);
  if (SegmentsCross(c.v1, c.v2, r[V1], r[V2])) {
    i = E12;
  } else if (SegmentsCross(c.v1, c.v2, r[V2], r[V3])) {
    i = E23;
  } else if (SegmentsCross(c.v1, c.v2, r[V3], r[V1])) {
    i = E31;
  } else {
    i = -1;
    return false;
  }
  return true;
}

void ConstrainedTriangulator::FindIntersectingEdges(const EdgeConstraint& c, const std::vector<int>& vt) {
  intersectingQueue.clear();
  EdgeConstraint start(-1, -1);
  if (!FindStartingEdge(vt, c, start)) return;
  intersectingQueue.push_back(start);
  int prev = start.t1;
  int col = start.t1Edge;
  // Mended fault: the reference walk has no bound. A walk through more triangles than the
  // triangulation holds, or off its border, has failed like a dead end.
  for (int steps = 0;; ++steps) {
    const int next = T(prev, col);
    if (next == OUT_OF_BOUNDS || steps > triangleCount) {
      ReportWalkFailure();
      return;
    }
    if (TriangleContainsVertex(next, c.v2)) return;
    bool found = false;
    for (int k = E12; k <= E31; ++k) {
      const int nb = T(next, k);
      const int va = T(next, edgeVertex1[k]), vb = T(next, edgeVertex2[k]);
      if (nb != prev && SegmentsCross(c.v1, c.v2, va, vb)) {
        intersectingQueue.emplace_back(va, vb, next, nb, k);
        prev = next;
        col = k;
        found = true;
        break;
      }
    }
    if (!found) {
      ReportWalkFailure();
      return;
    }
  }
}

void ConstrainedTriangulator::SwapQuadDiagonal(const Quad& q) {
  SetRow(q.t1, q.q4, q.q1, q.q3, q.t1L, q.t2L, q.t2);
  SetRow(q.t2, q.q4, q.q3, q.q2, q.t1, q.t2R, q.t1R);
  UpdateAdjacency(q.t2L, q.t2, q.t1);
  UpdateAdjacency(q.t1R, q.t1, q.t2);
  if (changeClockRunning_) {
    if (swapClock_ == std::numeric_limits<int>::max() - 1) changeClockRunning_ = false;
    ++swapClock_;
    // Also after the clock stops: a look noted before then stays out of date for good.
  }
  MarkChanged(q.t1);
  MarkChanged(q.t2);
  MarkChanged(q.t2L);
  MarkChanged(q.t1R);
  // Every rule of UpdateEdgesAfterSwap names t1 or t2 in one of a record's rows, and each record
  // is updated on its own, so visiting only the records that name them is the full pass.
  records_.ForEachNaming(q.t1, q.t2, [&](EdgeConstraint& e) { UpdateEdgeAfterSwap(e, q); });
  UpdateConstraintsAfterSwap(q);
  vertexTriangles[static_cast<size_t>(q.q1)] = q.t1;
  vertexTriangles[static_cast<size_t>(q.q2)] = q.t2;
}

void ConstrainedTriangulator::UpdateConstraintsAfterSwap(const Quad& q) {
  for (size_t i : taggedConstraints_) {
    UpdateEdgesAfterSwap(EdgeSeq(&constraints[i], 1), q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
  }
}

void ConstrainedTriangulator::UpdateEdgesAfterSwap(EdgeSeq edges, int t1, int t2, int t1L, int t1R, int t2L, int t2R) {
  const Quad q(0, 0, 0, 0, t1, t2, t1L, t1R, t2L, t2R);
  for (EdgeConstraint& e : edges) UpdateEdgeAfterSwap(e, q);
}

void ConstrainedTriangulator::RemoveIntersectingEdges(const EdgeConstraint& c) {
  std::vector<int>& newEdges = newEdges_;
  newEdges.clear();
  queue_.clear();
  size_t head = 0;
  records_.Begin(static_cast<int>(intersectingQueue.size()));
  for (const EdgeConstraint& e : intersectingQueue) queue_.push_back(records_.Add(e));
  if (!queue_.empty()) {
    const long k = static_cast<long>(queue_.size());
    const long budget = std::min(kStepsPerCrossingSquared * (k + 1) * (k + 1) + kStepsSlack, std::max(globalStepBudget_, 1L));
    long counter = 0;
    for (long step = 0; step < budget; ++step) {
      --globalStepBudget_;
      // Taken out of the queue, the record is no longer kept current by swaps (the reference works
      // on a copy from here on); its handle is reused for what goes back into a list.
      const int taken = queue_[head++];
      if (head < queue_.size()) PrefetchQuad(queue_[head]);
      const EdgeConstraint e = records_.Get(taken);
      Quad quad;
      if (QuadUnchangedSinceLook(taken)) {
        queue_.push_back(taken);  // still not convex: the same rows as at the last look
      } else if (!FindQuadFromSharedEdge(e.t1, e.t1Edge, quad)) {
        records_.Remove(taken);
      } else {
        if (SegmentsCross(quad.q4, quad.q3, quad.q1, quad.q2)) {
          records_.Detach(taken);
          SwapQuadDiagonal(quad);
          const EdgeConstraint ne(quad.q3, quad.q4, quad.t1, quad.t2, E31);
          records_.Set(taken, ne);
          if (SegmentsCross(c.v1, c.v2, quad.q3, quad.q4)) {
            queue_.push_back(taken);
          } else {
            newEdges.push_back(taken);
            counter = 0;
          }
          // Mended fault: the reference algorithm resets the counter only when a new diagonal stops crossing, and
          // so abandons valid constraints of complex outlines (the fill then leaks over the convex
          // hull). Every swap is progress; the caps bound the whole removal instead.
          if (resetCounterOnEverySwap) counter = 0;
        } else {
          NoteLookedAt(taken);
          queue_.push_back(taken);  // unchanged: nothing happened since it was taken
        }
      }
      if (head == queue_.size()) break;
      // Compact the queue now and then so that it does not grow without bound.
      if (head > 4096 && head * 2 > queue_.size()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(head));
        head = 0;
      }
      ++counter;
      if (counter > static_cast<long>(queue_.size() - head)) break;
    }
  }
  // Records still queued are abandoned: from here on no swap keeps them current.
  if (head < queue_.size()) constraintLost_ = true;
  for (size_t i = head; i < queue_.size(); ++i) records_.Remove(queue_[i]);
  queue_.clear();
  if (!newEdges.empty()) RestoreConstrainedDelauneyTriangulation(c, newEdges);
  for (int r : newEdges) records_.Remove(r);
  newEdges.clear();
}

void ConstrainedTriangulator::RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& c, std::vector<int>& newEdges) {
  // Mended fault: the reference algorithm repeats passes until one makes no swap. Rounding can make two
  // diagonals of a nearly cocircular quad swap back and forth for ever; the passes are capped
  // (Lawson swaps of k edges settle in far fewer passes on consistent input).
  const long k = static_cast<long>(newEdges.size());
  const long maxPasses = 4 * k + 64;
  bool swapped = true;
  for (long pass = 0; swapped && pass < maxPasses; ++pass) {
    swapped = false;
    for (size_t i = 0; i < newEdges.size(); ++i) {
      const int r = newEdges[i];
      if (i + 1 < newEdges.size()) PrefetchQuad(newEdges[i + 1]);
      if (QuadUnchangedSinceLook(r)) continue;  // the same rows: the same outcome, no swap
      const EdgeConstraint e = records_.Get(r);
      Quad quad;
      if (e.Equals(c) || !FindQuadFromSharedEdge(e.t1, e.t1Edge, quad)) {
        NoteLookedAt(r);
        continue;
      }
      const bool swap = precisePredicates ? SwapTestPrecise(P(quad.q1), P(quad.q2), P(quad.q3), P(quad.q4))
                                          : SwapTest(P(quad.q1), P(quad.q2), P(quad.q3), P(quad.q4));
      if (swap) {
        SwapQuadDiagonal(quad);
        records_.Set(r, EdgeConstraint(quad.q3, quad.q4, quad.t1, quad.t2, E31));
        swapped = true;
      } else {
        NoteLookedAt(r);
      }
    }
  }
}

void ConstrainedTriangulator::DiscardTrianglesViolatingConstraints() {
  std::fill(skipTriangle.begin(), skipTriangle.end(), 1);
  // The set S of directed pairs, as lists of ends per start point. Pairs that start outside the
  // point slots can never match a row's edge and are left out.
  const size_t slots = static_cast<size_t>(N) + 3;
  std::vector<int> first(slots + 1, 0);
  for (const EdgeConstraint& c : constraints) {
    if (c.v1 >= 0 && static_cast<size_t>(c.v1) < slots) ++first[static_cast<size_t>(c.v1) + 1];
  }
  for (size_t i = 1; i <= slots; ++i) first[i] += first[i - 1];
  std::vector<int> ends(static_cast<size_t>(first[slots]));
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (const EdgeConstraint& c : constraints) {
      if (c.v1 >= 0 && static_cast<size_t>(c.v1) < slots) ends[static_cast<size_t>(fill[static_cast<size_t>(c.v1)]++)] = c.v2;
    }
  }
  auto inS = [&](int a, int b) {
    for (int k = first[static_cast<size_t>(a)]; k < first[static_cast<size_t>(a) + 1]; ++k) {
      if (ends[static_cast<size_t>(k)] == b) return true;
    }
    return false;
  };
  auto edgeInS = [&](int row, int col) {
    switch (col) {
      case E12: return inS(T(row, V1), T(row, V2));
      case E23: return inS(T(row, V2), T(row, V3));
      default: return inS(T(row, V3), T(row, V1));
    }
  };

  ClearVisited();
  std::vector<int> queue;
  queue.reserve(static_cast<size_t>(triangleCount));
  // Rows above lastRow were never filled and stay discarded (left to the implementer).
  const int rows = std::min(triangleCount, lastRow + 1);
  for (int r = 0; r < rows; ++r) {
    if (IsVisited(r)) continue;
    const bool s12 = edgeInS(r, E12), s23 = edgeInS(r, E23), s31 = edgeInS(r, E31);
    if (!(s12 || s23 || s31)) continue;
    skipTriangle[static_cast<size_t>(r)] = 0;
    queue.clear();
    if (!s12) queue.push_back(T(r, E12));
    if (!s23) queue.push_back(T(r, E23));
    if (!s31) queue.push_back(T(r, E31));
    for (size_t head = 0; head < queue.size(); ++head) {
      const int t = queue[head];
      if (t == OUT_OF_BOUNDS || IsVisited(t)) continue;
      skipTriangle[static_cast<size_t>(t)] = 0;
      MarkVisited(t);
      for (int col = E12; col <= E31; ++col) {
        if (!edgeInS(t, col)) queue.push_back(T(t, col));
      }
    }
  }
}

bool ConstrainedTriangulator::TriangleContainsConstraint(int t, const EdgeConstraint& c) const {
  return TriangleContainsVertex(t, c.v1) && TriangleContainsVertex(t, c.v2);
}

void ConstrainedTriangulator::KeepEnclosedTrianglesWhereTheFillLeaked() {
  // Mended fault: points closer than the coincidence distance can round (rotation into the plane,
  // normalisation) into an outline that crosses itself in tiny lobes. A lobe runs the other way,
  // so the triangle on the right of its constraints lies outside the outline, and the inside fill
  // floods from there over everything between the outline and the convex hull. Closed loops
  // enclose a well-defined area (counted with winding); where the fill kept another, the
  // triangles kept are those whose centre the loops enclose. Within the lobes themselves, where
  // two constraints cross and both cannot be edges, inside and outside are undecided anyway.
  std::vector<std::pair<int, int>> segments;
  segments.reserve(constraints.size());
  for (const EdgeConstraint& c : constraints) {
    if (c.v1 < 0 || c.v2 < 0 || c.v1 >= N || c.v2 >= N) return;  // not loops of input points
    segments.emplace_back(c.v1, c.v2);
  }
  if (!LoopWinding::LoopsAreClosed(static_cast<size_t>(N), segments)) return;
  const std::span<const Vec2> coords = FrozenCoordinates();
  const int rows = std::min(triangleCount, lastRow + 1);
  auto real = [&](int r) {
    const int* row = Row(r);
    return row[V1] < N && row[V2] < N && row[V3] < N && !(row[V1] == row[V2] && row[V2] == row[V3]);
  };
  auto area = [&](int r) {  // rows are clockwise: positive
    const Vec2 a = P(T(r, V1)), b = P(T(r, V2)), c = P(T(r, V3));
    return -0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
  };
  double kept = 0, all = 0;
  for (int r = 0; r < rows; ++r) {
    if (!real(r)) continue;
    const double s = area(r);
    all += std::fabs(s);
    if (!skipTriangle[static_cast<size_t>(r)]) kept += s;
  }
  const double enclosed = LoopWinding::EnclosedArea(coords, segments);
  if (std::fabs(kept - enclosed) <= 1e-9 * all + 1e-15) return;
  // Two crossing constraints cannot both be edges, and the last one forced in wins. A lost long
  // constraint leaves large triangles across the outline, a lost tiny one only tiny ones: force
  // them all in again from the shortest up, so that the long ones come last and stay.
  std::vector<size_t> order;
  for (size_t i = 0; i < constraints.size(); ++i) {
    if (constraints[i].v1 != constraints[i].v2) order.push_back(i);
  }
  auto length = [&](size_t i) {
    const Vec2 a = P(constraints[i].v1), b = P(constraints[i].v2);
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return length(i) < length(j); });
  globalStepBudget_ = kGlobalStepsPerPoint * (static_cast<long>(N) + 8);
  for (size_t i : order) {
    const EdgeConstraint c = constraints[i];
    FindIntersectingEdges(c, vertexTriangles);
    RemoveIntersectingEdges(c);
  }
  const LoopWinding winding(coords, segments);
  for (int r = 0; r < rows; ++r) {
    if (!real(r)) continue;
    const Vec2 a = P(T(r, V1)), b = P(T(r, V2)), c = P(T(r, V3));
    const double cx = (double(a.x) + b.x + c.x) / 3.0, cy = (double(a.y) + b.y + c.y) / 3.0;
    skipTriangle[static_cast<size_t>(r)] = winding.InsideCount(cx, cy) > 0 ? 0 : 1;
  }
}
