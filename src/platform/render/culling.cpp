/*
 * Reads the view planes straight from the matrix rows, and handles boxes by centre and extents
 * instead of visiting their eight corners.
 */
#include "platform/render/culling.h"

#include <cmath>

namespace platform {

Frustum Frustum::fromViewProjection(const Mat4& vp) {
  auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  Frustum f;
  // A visible point has -w <= x <= w, so w + x >= 0 bounds the left and w - x >= 0 the right; y
  // and z follow suit. The planes stay unnormalised, which is enough for the sign test in
  // intersects.
  f.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
  return f;
}

bool Frustum::intersects(const Bounds& box) const {
  const Vec3 c = box.center, e = box.extents;
  for (const Vec4& p : planes) {
    // The box corner farthest along the plane's normal.
    const float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

Bounds transformBounds(const Bounds& local, const Mat4& m) {
  Bounds out;
  out.center = m.multiplyPoint3x4(local.center);
  const Vec3 e = local.extents;
  // Absolute values add up the largest reach along each axis: a quarter turn about z takes extents
  // (2, 1, 1) to (1, 2, 1).
  out.extents = {std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
                 std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
                 std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  return out;
}

}  // namespace platform
