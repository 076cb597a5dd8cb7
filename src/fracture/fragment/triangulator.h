// Delaunay triangulation of planar cut points (Sloan's algorithm: super triangle,
// bin-sorted insertion walk, Lawson swaps with the Cline-Renka circumcircle test).
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fracture/fragment/mesh_vertex.h"
#include "fracture/utilities/aligned_allocator.h"
#include "fracture/utilities/math_utils.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

class TriangulationPoint {
 public:
  platform::Vec2 coords;  // plane coordinates; normalised in place by NormalizeCoordinates
  int bin = 0;            // set by SortPointsIntoBins
  int index = 0;          // input index; N, N + 1, N + 2 for the super triangle's corners

  TriangulationPoint() = default;
  TriangulationPoint(int index_, platform::Vec2 coords_) : coords(coords_), index(index_) {}

  // "{coords} -> {bin}"
  std::string ToString() const;
};

class Triangulator {
 public:
  // Only the positions of the points are read. Fewer than 3 points allocate nothing.
  Triangulator(std::span<const MeshVertex> inputPoints, platform::Vec3 normal);
  virtual ~Triangulator() = default;
  Triangulator(const Triangulator&) = delete;
  Triangulator& operator=(const Triangulator&) = delete;

  // Index triples into the input list, one per kept triangle, in ascending row order; clockwise
  // in plane coordinates, counter-clockwise about the normal in space. Called once per object.
  virtual std::vector<int> Triangulate();

  // Slot i holds input point i; slots N .. N + 2 the super triangle's corners.
  std::vector<TriangulationPoint> points;
  // The factor by which the plane coordinates were divided (1 until normalisation).
  float normalizationScaleFactor = 1.0f;

 protected:
  static constexpr int V1 = 0, V2 = 1, V3 = 2;       // vertex columns of a row
  static constexpr int E12 = 3, E23 = 4, E31 = 5;    // neighbour columns
  static constexpr int SUPERTRIANGLE = 0;
  static constexpr int OUT_OF_BOUNDS = -1;

  int N = 0;
  int triangleCount = 0;         // rows: 2N + 1
  std::vector<int, CacheAlignedAllocator<int>> triangulation;  // row r is triangulation[8r .. 8r + 5]
  std::vector<unsigned char> skipTriangle;
  platform::Vec3 normal;

  // Highest row filled by ComputeTriangulation; rows above it were never used (a point that the
  // walk could not place reserves none) and are never listed.
  int lastRow = 0;
  // Set when no plane frame can be built (a zero or non-finite normal even after the robust
  // fall-back) or when the points span no area after projection: Triangulate then gives an empty
  // result, and `points` still holds finite coordinates for the caller's texture mapping.
  bool degenerate = false;

  // Rows are padded to 8 ints (32 bytes; the block is aligned to a cache line) so that no row straddles a
  // cache line. The triangulation itself uses columns 0 to 5; the constrained steps keep marks of
  // their own in columns 6 and 7, beside the row they describe.
  static constexpr size_t kRowStride = 8;
  int* Row(int row) { return triangulation.data() + static_cast<size_t>(row) * kRowStride; }
  const int* Row(int row) const { return triangulation.data() + static_cast<size_t>(row) * kRowStride; }
  int& T(int row, int col) { return Row(row)[col]; }
  int T(int row, int col) const { return Row(row)[col]; }
  void SetRow(int row, int a, int b, int c, int e12, int e23, int e31) {
    int* r = Row(row);
    r[0] = a; r[1] = b; r[2] = c; r[3] = e12; r[4] = e23; r[5] = e31;
  }
  // Coordinates of a point slot: a dense copy of points[i].coords, made once normalisation and
  // the super triangle have fixed them (before that, points[i].coords itself).
  platform::Vec2 P(int pointIndex) const { return coords_[static_cast<size_t>(pointIndex)]; }
  std::span<const platform::Vec2> FrozenCoordinates() const { return coords_; }
  void FreezeCoordinates() {
    coords_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) coords_[i] = points[i].coords;
  }

  void AddSuperTriangle();
  void NormalizeCoordinates();
  // The input points ordered by bin (first N entries) and the three super corners; a span over
  // `points` itself when there is a single bin.
  std::span<TriangulationPoint> SortPointsIntoBins();
  bool ComputeTriangulation();
  // The row to insert a point into where the walk has failed (see ComputeTriangulation), or -1.
  int FindRowForUnplacedPoint(platform::Vec2 p, int last) const;
  void InsertPointIntoTriangle(int p, int t, int triangleCount);
  void RestoreDelauneyTriangulation(int p, int t1, int t2, int t3);
  // pp: the coordinates of p.
  bool SwapQuadDiagonalIfNeeded(int p, platform::Vec2 pp, int t1, int t2, int& t3, int& t4);
  void DiscardTrianglesWithSuperTriangleVertices();
  // The Cline-Renka test in the reference float expressions. The outcome is the reference one:
  // false when both cosines are >= 0, true when both are < 0, else the sign test; a NaN gives false.
  struct SwapTerms {
    float cosA, cosB, sinA, sinB;
    bool SignSaysSwap() const { return sinA * cosB + cosA * sinB < 0.0f; }
  };
  static SwapTerms SwapTestTerms(platform::Vec2 v1, platform::Vec2 v2, platform::Vec2 v3, platform::Vec2 v4) {
    const float x13 = v1.x - v3.x, y13 = v1.y - v3.y;
    const float x23 = v2.x - v3.x, y23 = v2.y - v3.y;
    const float x14 = v1.x - v4.x, y14 = v1.y - v4.y;
    const float x24 = v2.x - v4.x, y24 = v2.y - v4.y;
    return {x13 * x23 + y13 * y23, x24 * x14 + y24 * y14, x13 * y23 - x23 * y13, x24 * y14 - x14 * y24};
  }
  // Evaluated without branches: faster where the outcome is hard to predict (the constraint
  // steps, and the insertion of scattered points).
  static bool SwapTest(platform::Vec2 v1, platform::Vec2 v2, platform::Vec2 v3, platform::Vec2 v4) {
    const SwapTerms s = SwapTestTerms(v1, v2, v3, v4);
    const bool bothNonNegative = (s.cosA >= 0.0f) & (s.cosB >= 0.0f);
    const bool bothNegative = (s.cosA < 0.0f) & (s.cosB < 0.0f);
    const bool mixedOrNegative = !bothNonNegative;
    return mixedOrNegative & (bothNegative | s.SignSaysSwap());
  }
  // The same test with early exits: faster in the insertion's swap loop on points that are
  // nearly cocircular, where both cosines are mostly non-negative and the branch predicts well.
  static bool SwapTestShortCircuit(platform::Vec2 v1, platform::Vec2 v2, platform::Vec2 v3, platform::Vec2 v4) {
    const SwapTerms s = SwapTestTerms(v1, v2, v3, v4);
    if ((s.cosA >= 0.0f) & (s.cosB >= 0.0f)) return false;
    if ((s.cosA < 0.0f) & (s.cosB < 0.0f)) return true;
    return s.SignSaysSwap();
  }
  // Set for a second run where the float tests lost a constraint (ConstrainedTriangulator): the
  // side, swap and segment tests are then evaluated in double precision.
  bool precisePredicates = false;
  // IsPointOnRightSideOfLine(a, b, c), in double precision when precisePredicates is set.
  bool RightOf(platform::Vec2 a, platform::Vec2 b, platform::Vec2 c) const {
    if (!precisePredicates) return MathUtils::IsPointOnRightSideOfLine(a, b, c);
    return MathUtils::Orient(a, b, c) <= 0.0;
  }
  // Which of a row's three side tests a point fails: bit 0 for E12, bit 1 for E23, bit 2 for E31.
  unsigned FailedEdges(platform::Vec2 a, platform::Vec2 b, platform::Vec2 c, platform::Vec2 p) const {
    return (RightOf(a, b, p) ? 0u : 1u) | (RightOf(b, c, p) ? 0u : 2u) | (RightOf(c, a, p) ? 0u : 4u);
  }
  static bool SwapTestPrecise(platform::Vec2 v1, platform::Vec2 v2, platform::Vec2 v3, platform::Vec2 v4) {
    const double x13 = double(v1.x) - v3.x, y13 = double(v1.y) - v3.y;
    const double x23 = double(v2.x) - v3.x, y23 = double(v2.y) - v3.y;
    const double x14 = double(v1.x) - v4.x, y14 = double(v1.y) - v4.y;
    const double x24 = double(v2.x) - v4.x, y24 = double(v2.y) - v4.y;
    const double cosA = x13 * x23 + y13 * y23, cosB = x24 * x14 + y24 * y14;
    if (cosA >= 0.0 && cosB >= 0.0) return false;
    if (cosA < 0.0 && cosB < 0.0) return true;
    return (x13 * y23 - x23 * y13) * cosB + cosA * (x24 * y14 - x14 * y24) < 0.0;
  }
  bool TriangleContainsVertex(int t, int v) const {
    const int* r = Row(t);
    return (r[0] == v) | (r[1] == v) | (r[2] == v);
  }
  void UpdateAdjacency(int t, int tOld, int tNew) {
    int edge;
    if (t != OUT_OF_BOUNDS && FindSharedEdge(t, tOld, edge)) T(t, edge) = tNew;
  }
  bool FindSharedEdge(int tOrigin, int tAdjacent, int& edgeIndex) const {
    edgeIndex = 0;
    if (tOrigin == OUT_OF_BOUNDS) return false;
    const int* r = Row(tOrigin);
    edgeIndex = r[E12] == tAdjacent ? E12 : (r[E23] == tAdjacent ? E23 : (r[E31] == tAdjacent ? E31 : 0));
    return edgeIndex != 0;
  }

  // The rows whose skip flag is false, up to lastRow, as triples.
  std::vector<int> CollectTriangles() const;

 private:
  std::vector<platform::Vec2> coords_;
  std::vector<TriangulationPoint> sortedStorage_;
  std::vector<std::pair<int, int>> swapStack_;
};
