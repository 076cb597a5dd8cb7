// Constrained Delaunay triangulation of a cut face. After the Delaunay triangulation
// every outline segment is forced into the triangulation by swapping the diagonals
// of the quads it crosses, the new edges are made Delaunay again, and a flood fill keeps the
// triangles enclosed by the directed outline loops.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "fracture/fragment/edge_constraint.h"
#include "fracture/fragment/edge_record_index.h"
#include "fracture/fragment/triangulator.h"
#include "fracture/utilities/math_utils.h"

// Two triangles t1, t2 on either side of the edge q1 -> q2 (as it runs in t1); q3 is t2's third
// corner, q4 t1's. The outline q1, q3, q2, q4 runs clockwise in plane coordinates.
struct Quad {
  int q1 = 0, q2 = 0, q3 = 0, q4 = 0;
  int t1 = 0, t2 = 0, t1L = 0, t1R = 0, t2L = 0, t2R = 0;

  Quad() = default;
  Quad(int q1_, int q2_, int q3_, int q4_, int t1_, int t2_, int t1L_, int t1R_, int t2L_, int t2R_)
      : q1(q1_), q2(q2_), q3(q3_), q4(q4_), t1(t1_), t2(t2_), t1L(t1L_), t1R(t1R_), t2L(t2L_), t2R(t2R_) {}
  // "T{t1}/T{t2} (V{q1},V{q2},V{q3},V{q4})"
  std::string ToString() const;
};

class ConstrainedTriangulator : public Triangulator {
 public:
  // `constraints` is kept by reference (the caller's list) and must outlive the object.
  ConstrainedTriangulator(std::span<const MeshVertex> inputPoints, std::vector<EdgeConstraint>& constraints,
                          platform::Vec3 normal);

  std::vector<int> Triangulate() override;

  // Whether the float tests lost a constraint and the triangulation was run again with the tests
  // in double precision.
  bool usedPrecisePredicates() const { return precisePredicates; }

  // Edge records that the diagonal swaps of the constraint recovery updated or looked at: about
  // a constant per swap, whatever the number of records alive.
  long edgeRecordVisits() const { return records_.visits(); }

  // Safety caps of the constraint recovery (the reference loops have none: mended faults).
  // Steps (records taken from the queue) spent on one constraint that crosses k edges: at most
  // kStepsPerCrossingSquared * (k + 1)² + kStepsSlack; legitimate inputs, random simple polygons
  // of up to 1,500 vertices included, take at most 0.42 (k + 1)². Steps of the whole
  // triangulation: at most kGlobalStepsPerPoint * (N + 8). Passes of the restoration of one
  // constraint with k new edges: at most 4k + 64 (legitimate inputs: at most 4).
  static constexpr long kStepsPerCrossingSquared = 2;
  static constexpr long kStepsSlack = 16;
  static constexpr long kGlobalStepsPerPoint = 256;

 protected:
  // The steps after normalisation, on the points and constraints as they stand; with `precise`
  // the tests are in double precision from the start.
  std::vector<int> TriangulateNormalized(bool precise);
  // For each input point, the first point (in input order) at exactly its normalised position,
  // itself when none; empty when no two points share a position. closePoints tells whether any
  // two points lie within the coincidence distance.
  std::vector<int> ClosePointRepresentatives(bool& closePoints) const;
  std::vector<int> TriangulateWelded(const std::vector<int>& representative, bool precise);

  // A sequence of edge records kept current through UpdateEdgesAfterSwap.
  using EdgeSeq = std::span<EdgeConstraint>;

  void ApplyConstraints();
  // Virtual so that a test can put the reference direct form (clearing every visited flag) beside
  // the stamped one; both give the same result.
  virtual bool FindStartingEdge(const std::vector<int>& vertexTriangles, const EdgeConstraint& constraint,
                                EdgeConstraint& startingEdge);
  // Fills intersectingQueue with the edges the constraint crosses, from c.v1 to c.v2.
  void FindIntersectingEdges(const EdgeConstraint& constraint, const std::vector<int>& vertexTriangles);
  void RemoveIntersectingEdges(const EdgeConstraint& constraint);
  // newEdges: handles into records_.
  void RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& constraint, std::vector<int>& newEdges);
  virtual void DiscardTrianglesViolatingConstraints();
  // For points closer than the coincidence distance: where the inside fill kept an area other
  // than the one the closed loops enclose, keeps instead the triangles whose centre the loops
  // enclose (see the .cpp).
  void KeepEnclosedTrianglesWhereTheFillLeaked();
  bool TriangleContainsConstraint(int t, const EdgeConstraint& constraint) const;
  bool EdgeConstraintIntersectsTriangle(int t, const EdgeConstraint& constraint, int& intersectingEdgeIndex) const;
  bool FindQuadFromSharedEdge(int t1, int e1, Quad& quad) const {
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
  // LinesIntersect on the segments between point slots a1-a2 and b1-b2, with ends shared only
  // when they are the same slot. Where no two points lie within the coincidence distance (all
  // input the reference handles right) this is exactly LinesIntersect; closer points are
  // distinct points here, as they must be for their constraints to be forced in.
  bool SegmentsCross(int a1, int a2, int b1, int b2) const {
    if ((a1 == b1) | (a1 == b2) | (a2 == b1) | (a2 == b2)) return false;
    if (precisePredicates) return MathUtils::SegmentsMeetPrecise(P(a1), P(a2), P(b1), P(b2));
    return MathUtils::SegmentsMeet(P(a1), P(a2), P(b1), P(b2));
  }
  // Swaps the diagonal q1-q2 of the quad for q3-q4 and keeps every live edge record (the queue and
  // the new edges, through records_) and the caller's constraint list current.
  void SwapQuadDiagonal(const Quad& quad);
  static void UpdateEdgesAfterSwap(EdgeSeq edges, int t1, int t2, int t1L, int t1R, int t2L, int t2R);
  // The rules of UpdateEdgesAfterSwap for one record, the quad's rows naming t1 .. t2R.
  static void UpdateEdgeAfterSwap(EdgeConstraint& e, const Quad& q) {
    // Every rule names t1 or t2 in one of the record's two rows: a record that names neither
    // matches none, and the rules below are tried in the reference order.
    if (e.t1 != q.t1 && e.t1 != q.t2 && e.t2 != q.t1 && e.t2 != q.t2) return;
    if (e.t1 == q.t1 && e.t2 == q.t1R) {
      e.t1 = q.t2;
      e.t1Edge = E31;
    } else if (e.t1 == q.t1 && e.t2 == q.t1L) {
      e.t1Edge = E12;
    } else if (e.t1 == q.t1R && e.t2 == q.t1) {
      e.t2 = q.t2;
    } else if (e.t1 == q.t1L && e.t2 == q.t1) {
      // unchanged
    } else if (e.t1 == q.t2 && e.t2 == q.t2R) {
      e.t1Edge = E23;
    } else if (e.t1 == q.t2 && e.t2 == q.t2L) {
      e.t1 = q.t1;
      e.t1Edge = E23;
    } else if (e.t1 == q.t2R && e.t2 == q.t2) {
      // unchanged
    } else if (e.t1 == q.t2L && e.t2 == q.t2) {
      e.t2 = q.t1;
    }
  }
  // The pass of UpdateEdgesAfterSwap over the caller's list. Records with t1 = t2 = -1 (all of the
  // slicer's) never match a rule, so only the others are visited; virtual for the direct form.
  virtual void UpdateConstraintsAfterSwap(const Quad& quad);

  // The reference algorithm resets the removal counter only when a new diagonal stops crossing the constraint;
  // the library resets it on every swap (mended fault). A test clears this to show the fault.
  bool resetCounterOnEverySwap = true;

  // Set when a constraint could not be forced in: its starting edge or the walk along it failed,
  // or records were abandoned. The float run is then repeated in double precision.
  bool constraintLost_ = false;
  void ReportWalkFailure();

  std::vector<EdgeConstraint>& constraints;
  std::vector<int> vertexTriangles;
  // The visited flags live in column kVisitedColumn of each row: equal to visitStamp means
  // visited, so a new stamp clears every flag at once. Same flags as the reference, cleared per use.
  static constexpr int kVisitedColumn = 7;
  int visitStamp = 0;
  void ClearVisited();
  bool IsVisited(int r) const { return T(r, kVisitedColumn) == visitStamp; }
  void MarkVisited(int r) { T(r, kVisitedColumn) = visitStamp; }

  // Column kChangedColumn of a row holds the swap clock of the last diagonal swap that wrote the row.
  // A record whose quad was looked at (and left alone) at clock c needs no second look while
  // neither of its two rows has changed since: the look would read the same rows and decide the
  // same. The clock counts swaps of the constraint steps; caching stops before it could wrap.
  static constexpr int kChangedColumn = 6;
  int swapClock_ = 0;
  bool changeClockRunning_ = true;
  void MarkChanged(int row) {
    if (row >= 0 && row < triangleCount) T(row, kChangedColumn) = swapClock_;
  }
  // Whether the quad of record r (at its rows t1, t1Edge) was looked at with no effect, with
  // neither row changed since.
  bool QuadUnchangedSinceLook(int r) const {
    const int seen = records_.LookedAt(r);
    if (seen < 0) return false;
    const EdgeConstraint& e = records_.Get(r);
    if (e.t1 < 0 || e.t1 >= triangleCount || e.t1Edge < E12 || e.t1Edge > E31) return false;
    if (T(e.t1, kChangedColumn) > seen) return false;
    const int t2 = T(e.t1, e.t1Edge);
    return t2 < 0 || t2 >= triangleCount || T(t2, kChangedColumn) <= seen;
  }
  // Asks for the rows of record r's quad ahead of the step that reads them.
  void PrefetchQuad(int r) const {
    const EdgeConstraint& e = records_.Get(r);
    if (e.t1 >= 0 && e.t1 < triangleCount) __builtin_prefetch(Row(e.t1));
    if (e.t2 >= 0 && e.t2 < triangleCount) __builtin_prefetch(Row(e.t2));
  }
  void NoteLookedAt(int r) {
    if (changeClockRunning_) records_.SetLookedAt(r, swapClock_);
  }

  // What FindIntersectingEdges found; RemoveIntersectingEdges turns it into its queue of records.
  std::vector<EdgeConstraint> intersectingQueue;
  // The live edge records of the constraint being recovered, indexed by row.
  EdgeRecordIndex records_;

  static constexpr int edgeVertex1[6] = {0, 0, 0, 0, 1, 2};
  static constexpr int edgeVertex2[6] = {0, 0, 0, 1, 2, 0};
  static constexpr int oppositePoint[6] = {0, 0, 0, 2, 0, 1};
  static constexpr int nextEdge[6] = {0, 0, 0, 4, 5, 3};
  static constexpr int previousEdge[6] = {0, 0, 0, 5, 3, 4};

 private:
  std::vector<int> queue_;                 // record handles, worked first in, first out
  std::vector<int> newEdges_;              // record handles; both reused by every constraint
  std::vector<size_t> taggedConstraints_;  // indices of records whose t1 or t2 is not -1
  long globalStepBudget_ = 0;
};
