// Brute-force geometry to check the simulation's queries against: exact point distances to the
// collider kinds, and a separating-axis overlap test for convex polytopes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform::sim::testing {

// A small deterministic source of numbers, the same on every machine.
class TestRandom {
 public:
  // The multiplication spreads neighbouring seeds apart, and adding 1 gives seed 0 a state of 1.
  // Unsigned overflow wraps by definition, so it is part of the calculation.
  explicit TestRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Advances a linear congruential generator and returns a number from 0 up to but not including
  // 1. The low 8 bits are dropped because they repeat soonest in such a generator, and the 24 bits
  // left fit a float exactly.
  float unit() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Maps to the indices 0 to n - 1: with n = 4, a draw of 0.75 gives 3. n must be at least 1,
  // since 0 would return -1.
  int below(int n) { return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }
  Vec3 inBox(float h) { return Vec3(range(-h, h), range(-h, h), range(-h, h)); }
  // Draws points in a cube until one falls within the unit ball, as scaling every point would
  // favour the cube's corners. Very short vectors are dropped too, since dividing by a tiny length
  // magnifies rounding errors.
  Vec3 direction() {
    while (true) {
      Vec3 v = inBox(1.0f);
      float m = v.magnitude();
      if (m > 0.1f && m <= 1.0f) return v / m;
    }
  }
  Quat rotation() { return Quat::angleAxis(range(0.0f, 360.0f), direction()).normalized(); }

 private:
  uint32_t state_;
};

// Turns the point into the box's own frame, where each axis can be handled alone. By symmetry the
// absolute value is enough: with half sizes of 1, a local point (4, 0, -5) has excesses (3, 0, 4)
// and a distance of 5. A point inside has no excess and gives 0.
inline float pointBoxDistance(Vec3 p, Vec3 center, const Quat& rotation, Vec3 half) {
  Vec3 q = rotation.inverse() * (p - center);
  Vec3 outside(std::max(std::fabs(q.x) - half.x, 0.0f), std::max(std::fabs(q.y) - half.y, 0.0f),
               std::max(std::fabs(q.z) - half.z, 0.0f));
  return outside.magnitude();
}

inline float pointSegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = Vec3::dot(ab, ab);
  // The clamp keeps the nearest point between the ends: from (0,0,0) to (2,0,0), the point (3,1,0)
  // gives 1.5, cut to 1, so b is nearest. A segment of no length uses t = 0 and becomes the
  // distance to a.
  float t = len2 > 0.0f ? std::clamp(Vec3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec3::distance(p, a + ab * t);
}

// The closest point of a triangle, by the regions of its corners and edges.
inline Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
  // The point lies behind a along both edges, so no other part of the triangle is nearer. The
  // tests for b and c below work the same way.
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // vc is not positive when the point is on the outer side of edge ab, and the signs of d1 and d3
  // place it between the ends. d1 - d3 equals the squared length of ab, so the quotient is the
  // share of the way from a to b.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Past the corner and edge tests the point projects into the face, where va, vb and vc are its
  // weights for a, b and c. Dividing by their sum makes them add up to 1.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

inline float pointTriangleDistance(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  return Vec3::distance(p, closestOnTriangle(p, a, b, c));
}

// A convex polytope for the separating-axis test: its corners, face normals and edge directions.
struct Polytope {
  std::vector<Vec3> corners;
  // Neither unit length nor an outward direction is needed, because both shapes are projected on
  // the same axis and only the order of their intervals counts.
  std::vector<Vec3> faceNormals;
  std::vector<Vec3> edges;
};

inline Polytope boxPolytope(Vec3 center, const Quat& rotation, Vec3 half) {
  Polytope p;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis, so the eight values cover the eight corners: i = 5
    // gives +x, -y, +z.
    Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    p.corners.push_back(center + rotation * local);
  }
  // Opposite faces share an axis and the twelve edges run in only three directions, so three
  // entries of each kind cover the whole box.
  for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
    p.faceNormals.push_back(rotation * axis);
    p.edges.push_back(rotation * axis);
  }
  return p;
}

// A triangle has one face normal. With no area that normal is zero, and the overlap test skips it
// as an axis.
inline Polytope trianglePolytope(Vec3 a, Vec3 b, Vec3 c) {
  return Polytope{{a, b, c}, {Vec3::cross(b - a, c - a)}, {b - a, c - b, a - c}};
}

// Expects exactly four corners, since the face and edge tables use the indices 0 to 3.
inline Polytope tetrahedronPolytope(const std::vector<Vec3>& v) {
  Polytope p{v, {}, {}};
  const int faces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
  for (const auto& f : faces) p.faceNormals.push_back(Vec3::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]));
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) p.edges.push_back(v[j] - v[i]);
  }
  return p;
}

// True when no face normal and no cross product of two edges separates the polytopes.
inline bool polytopesOverlap(const Polytope& a, const Polytope& b) {
  auto separates = [&](Vec3 axis) {
    // Parallel edges have a cross product near zero. All corners would project to almost the same
    // value on it, and rounding alone could look like a gap, so it counts as separating nothing.
    if (axis.sqrMagnitude() < 1e-12f) return false;
    float aLo = INFINITY, aHi = -INFINITY, bLo = INFINITY, bHi = -INFINITY;
    for (Vec3 c : a.corners) {
      float d = Vec3::dot(c, axis);
      aLo = std::min(aLo, d);
      aHi = std::max(aHi, d);
    }
    for (Vec3 c : b.corners) {
      float d = Vec3::dot(c, axis);
      bLo = std::min(bLo, d);
      bHi = std::max(bHi, d);
    }
    // The comparisons are strict, so shapes that just touch count as overlapping.
    return aHi < bLo || bHi < aLo;
  };
  for (Vec3 n : a.faceNormals) {
    if (separates(n)) return false;
  }
  for (Vec3 n : b.faceNormals) {
    if (separates(n)) return false;
  }
  // For a box and a tetrahedron this adds 3 * 6 = 18 axes to the 3 + 4 face normals. The edge
  // pairs are needed for shapes that pass each other edge to edge, where no face normal shows the
  // gap.
  for (Vec3 ea : a.edges) {
    for (Vec3 eb : b.edges) {
      if (separates(Vec3::cross(ea, eb))) return false;
    }
  }
  return true;
}

// The point is inside when it lies beyond none of the four faces; otherwise the nearest face gives
// the distance. The distance to the surface is worked out for inner points too, but the return
// replaces it with 0.
inline float pointTetrahedronDistance(Vec3 p, const std::vector<Vec3>& v) {
  const int faces[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};  // 3 corners + the one opposite
  bool inside = true;
  float best = INFINITY;
  for (const auto& f : faces) {
    Vec3 n = Vec3::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]);
    // The normal's direction depends on the order of the corners, so the opposite corner, which
    // must lie on the inner side, decides whether to flip it.
    if (Vec3::dot(n, v[f[3]] - v[f[0]]) > 0) n = -n;  // outwards
    if (Vec3::dot(n, p - v[f[0]]) > 0) inside = false;
    best = std::min(best, pointTriangleDistance(p, v[f[0]], v[f[1]], v[f[2]]));
  }
  return inside ? 0.0f : best;
}

// The distance between a segment and a box: the point distance along the segment is convex, so
// a ternary search finds its least value.
inline float segmentBoxDistance(Vec3 a, Vec3 b, Vec3 center, const Quat& rotation, Vec3 half) {
  float lo = 0.0f, hi = 1.0f;
  // Each pass keeps two thirds of the interval, so 80 passes shrink it to about 1e-14 of the
  // segment, finer than a float can resolve.
  for (int i = 0; i < 80; ++i) {
    float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
    // On equal values the left third goes. That loses nothing: a convex function with equal values
    // at both points has its least value between them.
    if (pointBoxDistance(a + (b - a) * m1, center, rotation, half) <
        pointBoxDistance(a + (b - a) * m2, center, rotation, half)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return pointBoxDistance(a + (b - a) * ((lo + hi) * 0.5f), center, rotation, half);
}

}  // namespace platform::sim::testing
