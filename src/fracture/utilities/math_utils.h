// The geometric predicates of the fracture library. Every operation is the exact
// 32-bit float expression of the reference, in its order (compiled without contraction into fused
// multiply-add), small enough to be expanded in place.
#pragma once

#include <cmath>

#include "platform/math/scalar.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

struct MathUtils {
  MathUtils() = delete;

  // Two points are equal when their squared distance is below 9.9999994e-11.
  static bool PointsEqual(platform::Vec3 a, platform::Vec3 b) {
    return (a - b).sqrMagnitude() < platform::math::kCoincidentSqr;
  }
  static bool PointsEqual(platform::Vec2 a, platform::Vec2 b) {
    return (a - b).sqrMagnitude() < platform::math::kCoincidentSqr;
  }

  // The segment a-b against the plane through p0 with normal n (any non-zero length). True when
  // they meet; then x is the meeting point and s its parameter (0 at a, 1 at b).
  static bool LinePlaneIntersection(platform::Vec3 a, platform::Vec3 b, platform::Vec3 n, platform::Vec3 p0,
                                    platform::Vec3& x, float& s) {
    x = platform::Vec3::zero();
    s = 0.0f;
    if (PointsEqual(a, b)) return false;
    if (n.sqrMagnitude() < platform::math::kCoincidentSqr) return false;
    s = platform::Vec3::dot(n, p0 - a) / platform::Vec3::dot(n, b - a);
    if (s < 0.0f || s > 1.0f || std::isnan(s)) return false;
    x = a + (b - a) * s;
    return true;
  }

  // c lies on the right of the directed line a -> b, or on it. NaN gives false.
  static bool IsPointOnRightSideOfLine(platform::Vec2 a, platform::Vec2 b, platform::Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f;
  }

  // The segments a1-a2 and b1-b2 intersect; a shared endpoint does not count.
  static bool LinesIntersect(platform::Vec2 a1, platform::Vec2 a2, platform::Vec2 b1, platform::Vec2 b2) {
    return LinesIntersectInternal(a1, a2, b1, b2, false);
  }
  // The same test with a shared endpoint counting as an intersection.
  static bool IsQuadConvex(platform::Vec2 a1, platform::Vec2 a2, platform::Vec2 b1, platform::Vec2 b2) {
    return LinesIntersectInternal(a1, a2, b1, b2, true);
  }

 private:
  static bool LinesIntersectInternal(platform::Vec2 a1, platform::Vec2 a2, platform::Vec2 b1, platform::Vec2 b2,
                                     bool includeSharedEndpoints) {
    if (PointsEqual(a1, b1) || PointsEqual(a1, b2) || PointsEqual(a2, b1) || PointsEqual(a2, b2)) {
      return includeSharedEndpoints;
    }
    return SegmentsMeet(a1, a2, b1, b2);
  }

 public:
  // The part of LinesIntersect after its shared-endpoint test: for segments whose ends are known
  // to be pairwise apart, the two give the same answer.
  static bool SegmentsMeet(platform::Vec2 a1, platform::Vec2 a2, platform::Vec2 b1, platform::Vec2 b2) {
    float d1 = (a1.x - b1.x) * (b2.y - b1.y) - (a1.y - b1.y) * (b2.x - b1.x);
    float d2 = (a2.x - b1.x) * (b2.y - b1.y) - (a2.y - b1.y) * (b2.x - b1.x);
    if (!((d1 >= 0.0f && d2 <= 0.0f) || (d1 <= 0.0f && d2 >= 0.0f))) return false;
    float e1 = (a2.y - a1.y) * (b1.x - a1.x) - (a2.x - a1.x) * (b1.y - a1.y);
    float e2 = (a2.y - a1.y) * (b2.x - a1.x) - (a2.x - a1.x) * (b2.y - a1.y);
    return (e1 >= 0.0f && e2 <= 0.0f) || (e1 <= 0.0f && e2 >= 0.0f);
  }

  // The same test evaluated in double precision: a difference of two float coordinates is exact
  // in double (for all but extreme exponent ranges) and a product of two such differences too,
  // so the signs are those of the exact values.
  static bool SegmentsMeetPrecise(platform::Vec2 a1, platform::Vec2 a2, platform::Vec2 b1, platform::Vec2 b2) {
    const double d1 = Orient(b1, b2, a1), d2 = Orient(b1, b2, a2);
    if (!((d1 >= 0.0 && d2 <= 0.0) || (d1 <= 0.0 && d2 >= 0.0))) return false;
    const double e1 = Orient(a1, a2, b1), e2 = Orient(a1, a2, b2);
    return (e1 >= 0.0 && e2 <= 0.0) || (e1 <= 0.0 && e2 >= 0.0);
  }
  // (b - a) x (c - a) in double precision: negative when c lies on the right of a -> b.
  static double Orient(platform::Vec2 a, platform::Vec2 b, platform::Vec2 c) {
    return (double(b.x) - double(a.x)) * (double(c.y) - double(a.y)) - (double(b.y) - double(a.y)) * (double(c.x) - double(a.x));
  }
};
