// Axis-aligned bounding box kept as centre and half-size.
#pragma once

#include "platform/math/vec3.h"

namespace platform {

// Stores a box as centre and half-size and works out its corners on demand. Growing by a point
// takes both corners, widens them and rebuilds the two fields through setMinMax, and growing by a
// box does this for two opposite corners. The tests include the faces, so boxes that merely touch
// intersect. A default box is the single point at the origin, so growing it keeps the origin
// inside.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
  constexpr bool operator==(const Bounds&) const = default;

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }

  void setMinMax(Vec3 lo, Vec3 hi) {
    // Extents come first because the centre is measured from them: lo 2 and hi 6 give extents 2,
    // then center 4.
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  static Bounds fromMinMax(Vec3 lo, Vec3 hi) {
    Bounds b;
    b.setMinMax(lo, hi);
    return b;
  }
  void encapsulate(Vec3 p) { setMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }
  void encapsulate(const Bounds& b) {
    encapsulate(b.center - b.extents);
    encapsulate(b.center + b.extents);
  }
  // The amount goes on the full size, half to each side: 2 turns a size of 4 into 6.
  void expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }

  bool contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool intersects(const Bounds& b) const {
    Vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
  // The closest point of the box to p.
  Vec3 closestPoint(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return {math::clamp(p.x, lo.x, hi.x), math::clamp(p.y, lo.y, hi.y), math::clamp(p.z, lo.z, hi.z)};
  }
};

}  // namespace platform
