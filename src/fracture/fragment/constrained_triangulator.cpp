#include "fracture/fragment/constrained_triangulator.h"

#include <algorithm>
#include <cstdio>

#include "fracture/utilities/fracture_log.h"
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
  ComputeTriangulation();
  if (!constraints.empty()) {
    ApplyConstraints();
    DiscardTrianglesViolatingConstraints();
  }
  DiscardTrianglesWithSuperTriangleVertices();
  return CollectTriangles();
}

void ConstrainedTriangulator::ClearVisited() {
  if (++visitStamp == 0) {  // wrapped: clear for real once every 255 uses
    std::fill(visited.begin(), visited.end(), static_cast<unsigned char>(0));
    visitStamp = 1;
  }
}

void ConstrainedTriangulator::ApplyConstraints() {
  visited.assign(static_cast<size_t>(triangleCount), static_cast<unsigned char>(0));
  visitStamp = 0;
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
    if (next == OUT_OF_BOUNDS) return false;
    t = next;
  }
}

bool ConstrainedTriangulator::EdgeConstraintIntersectsTriangle(int t, const EdgeConstraint& c, int& i) const {
  const Vec2 a = P(c.v1), b = P(c.v2);
  const Vec2 p0 = P(T(t, V1)), p1 = P(T(t, V2)), p2 = P(T(t, V3));
  if (MathUtils::LinesIntersect(a, b, p0, p1)) {
    i = E12;
  } else if (MathUtils::LinesIntersect(a, b, p1, p2)) {
    i = E23;
  } else if (MathUtils::LinesIntersect(a, b, p2, p0)) {
    i = E31;
  } else {
    i = -1;
    return false;
  }
  return true;
}

void ConstrainedTriangulator::FindIntersectingEdges(const EdgeConstraint& c, const std::vector<int>& vt) {
  intersectingQueue.clear();
  queueHead = 0;
  EdgeConstraint start(-1, -1);
  if (!FindStartingEdge(vt, c, start)) return;
  intersectingQueue.push_back(start);
  int prev = start.t1;
  int col = start.t1Edge;
  const Vec2 a = P(c.v1), b = P(c.v2);
  // Mended fault: the reference walk has no bound. A walk through more triangles than the
  // triangulation holds, or off its border, has failed like a dead end.
  for (int steps = 0;; ++steps) {
    const int next = T(prev, col);
    if (next == OUT_OF_BOUNDS || steps > triangleCount) {
      FractureLog::Warning(kFinalTriangleWarning);
      return;
    }
    if (TriangleContainsVertex(next, c.v2)) return;
    bool found = false;
    for (int k = E12; k <= E31; ++k) {
      const int nb = T(next, k);
      const int va = T(next, edgeVertex1[k]), vb = T(next, edgeVertex2[k]);
      if (nb != prev && MathUtils::LinesIntersect(a, b, P(va), P(vb))) {
        intersectingQueue.emplace_back(va, vb, next, nb, k);
        prev = next;
        col = k;
        found = true;
        break;
      }
    }
    if (!found) {
      FractureLog::Warning(kFinalTriangleWarning);
      return;
    }
  }
}

bool ConstrainedTriangulator::FindQuadFromSharedEdge(int t1, int e1, Quad& quad) const {
  if (t1 < 0 || t1 >= triangleCount || e1 < E12 || e1 > E31) {
    quad = Quad();
    return false;
  }
  const int* r1 = Row(t1);
  const int t2 = r1[e1];
  int e2;
  if (!FindSharedEdge(t2, t1, e2)) {
    quad = Quad();
    return false;
  }
  const int* r2 = Row(t2);
  quad = Quad(r2[edgeVertex2[e2]], r2[edgeVertex1[e2]], r2[oppositePoint[e2]], r1[oppositePoint[e1]], t1, t2,
              r1[previousEdge[e1]], r1[nextEdge[e1]], r2[nextEdge[e2]], r2[previousEdge[e2]]);
  return true;
}

void ConstrainedTriangulator::SwapQuadDiagonal(const Quad& q, EdgeSeq first, EdgeSeq second, bool updateConstraints) {
  SetRow(q.t1, q.q4, q.q1, q.q3, q.t1L, q.t2L, q.t2);
  SetRow(q.t2, q.q4, q.q3, q.q2, q.t1, q.t2R, q.t1R);
  UpdateAdjacency(q.t2L, q.t2, q.t1);
  UpdateAdjacency(q.t1R, q.t1, q.t2);
  UpdateEdgesAfterSwap(first, q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
  UpdateEdgesAfterSwap(second, q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
  if (updateConstraints) UpdateConstraintsAfterSwap(q);
  vertexTriangles[static_cast<size_t>(q.q1)] = q.t1;
  vertexTriangles[static_cast<size_t>(q.q2)] = q.t2;
}

void ConstrainedTriangulator::UpdateConstraintsAfterSwap(const Quad& q) {
  for (size_t i : taggedConstraints_) {
    UpdateEdgesAfterSwap(EdgeSeq(&constraints[i], 1), q.t1, q.t2, q.t1L, q.t1R, q.t2L, q.t2R);
  }
}

void ConstrainedTriangulator::UpdateEdgesAfterSwap(EdgeSeq edges, int t1, int t2, int t1L, int t1R, int t2L, int t2R) {
  for (EdgeConstraint& e : edges) {
    // Every rule names t1 or t2 in one of the record's two rows: a record that names neither
    // matches none, and the rules below are tried in the reference order.
    if (e.t1 != t1 && e.t1 != t2 && e.t2 != t1 && e.t2 != t2) continue;
    if (e.t1 == t1 && e.t2 == t1R) {
      e.t1 = t2;
      e.t1Edge = E31;
    } else if (e.t1 == t1 && e.t2 == t1L) {
      e.t1Edge = E12;
    } else if (e.t1 == t1R && e.t2 == t1) {
      e.t2 = t2;
    } else if (e.t1 == t1L && e.t2 == t1) {
      // unchanged
    } else if (e.t1 == t2 && e.t2 == t2R) {
      e.t1Edge = E23;
    } else if (e.t1 == t2 && e.t2 == t2L) {
      e.t1 = t1;
      e.t1Edge = E23;
    } else if (e.t1 == t2R && e.t2 == t2) {
      // unchanged
    } else if (e.t1 == t2L && e.t2 == t2) {
      e.t2 = t1;
    }
  }
}

void ConstrainedTriangulator::RemoveIntersectingEdges(const EdgeConstraint& c) {
  std::vector<EdgeConstraint>& newEdges = newEdges_;
  newEdges.clear();
  if (queueHead < intersectingQueue.size()) {
    const Vec2 a = P(c.v1), b = P(c.v2);
    const long k = static_cast<long>(intersectingQueue.size() - queueHead);
    const long budget = std::min(kStepsPerCrossingSquared * (k + 1) * (k + 1) + kStepsSlack, std::max(globalStepBudget_, 1L));
    long counter = 0;
    for (long step = 0; step < budget; ++step) {
      --globalStepBudget_;
      const EdgeConstraint e = intersectingQueue[queueHead++];
      Quad quad;
      if (FindQuadFromSharedEdge(e.t1, e.t1Edge, quad)) {
        if (MathUtils::LinesIntersect(P(quad.q4), P(quad.q3), P(quad.q1), P(quad.q2))) {
          EdgeSeq live(intersectingQueue.data() + queueHead, intersectingQueue.size() - queueHead);
          SwapQuadDiagonal(quad, live, EdgeSeq(newEdges), true);
          EdgeConstraint ne(quad.q3, quad.q4, quad.t1, quad.t2, E31);
          if (MathUtils::LinesIntersect(a, b, P(quad.q3), P(quad.q4))) {
            intersectingQueue.push_back(ne);
          } else {
            newEdges.push_back(ne);
            counter = 0;
          }
          // Mended fault: the reference algorithm resets the counter only when a new diagonal stops crossing, and
          // so abandons valid constraints of complex outlines (the fill then leaks over the convex
          // hull). Every swap is progress; the caps bound the whole removal instead.
          if (resetCounterOnEverySwap) counter = 0;
        } else {
          intersectingQueue.push_back(e);
        }
      }
      if (queueHead == intersectingQueue.size()) break;
      // Compact the queue now and then so that it does not grow without bound.
      if (queueHead > 4096 && queueHead * 2 > intersectingQueue.size()) {
        intersectingQueue.erase(intersectingQueue.begin(), intersectingQueue.begin() + static_cast<long>(queueHead));
        queueHead = 0;
      }
      ++counter;
      if (counter > static_cast<long>(intersectingQueue.size() - queueHead)) break;
    }
  }
  if (!newEdges.empty()) RestoreConstrainedDelauneyTriangulation(c, newEdges);
}

void ConstrainedTriangulator::RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& c,
                                                                      std::vector<EdgeConstraint>& newEdges) {
  // Mended fault: the reference algorithm repeats passes until one makes no swap. Rounding can make two
  // diagonals of a nearly cocircular quad swap back and forth for ever; the passes are capped
  // (Lawson swaps of k edges settle in far fewer passes on consistent input).
  const long k = static_cast<long>(newEdges.size());
  const long maxPasses = 4 * k + 64;
  bool swapped = true;
  for (long pass = 0; swapped && pass < maxPasses; ++pass) {
    swapped = false;
    for (size_t i = 0; i < newEdges.size(); ++i) {
      const EdgeConstraint e = newEdges[i];
      if (e.Equals(c)) continue;
      Quad quad;
      if (!FindQuadFromSharedEdge(e.t1, e.t1Edge, quad)) continue;
      if (SwapTest(P(quad.q1), P(quad.q2), P(quad.q3), P(quad.q4))) {
        SwapQuadDiagonal(quad, EdgeSeq(newEdges), EdgeSeq(), true);
        newEdges[i] = EdgeConstraint(quad.q3, quad.q4, quad.t1, quad.t2, E31);
        swapped = true;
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

  if (visited.size() != static_cast<size_t>(triangleCount)) {
    visited.assign(static_cast<size_t>(triangleCount), static_cast<unsigned char>(0));
    visitStamp = 0;
  }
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
