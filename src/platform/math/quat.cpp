/*
 * Implements rotations as quaternions: building them from angles, axes or directions, applying
 * them to vectors, blending them and reading the angles back. In a product the right-hand rotation
 * acts first, and euler() and eulerAngles() must agree on that order. A quaternion and its
 * negation describe the same rotation, which angle() and the blending calls allow for. Degenerate
 * input, such as a zero axis or direction, falls back to the identity.
 */
#include "platform/math/quat.h"

#include <cmath>

namespace platform {

Vec3 Quat::operator*(Vec3 v) const {
  // Expands the rotation matrix of a unit quaternion; other lengths distort the result. For 90
  // degrees about y, y and w are 0.7071, so yy and wy are 1 and forward (0, 0, 1) becomes (1, 0,
  // 0).
  float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
  float xx = x * x2, yy = y * y2, zz = z * z2;
  float xy = x * y2, xz = x * z2, yz = y * z2;
  float wx = w * x2, wy = w * y2, wz = w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Quat Quat::normalized() const {
  float m = std::sqrt(dot(*this, *this));
  if (m < math::kNormalizeEpsilon) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::inverse() const {
  float n = dot(*this, *this);
  if (n <= 0.0f) return identity();
  // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
  return {-x / n, -y / n, -z / n, w / n};
}

bool Quat::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n == Vec3::zero()) return identity();
  float half = degrees * math::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  Quat qx = angleAxis(xDeg, Vec3::right());
  Quat qy = angleAxis(yDeg, Vec3::up());
  Quat qz = angleAxis(zDeg, Vec3::forward());
  return qy * qx * qz;
}

namespace {

// The rotation whose basis columns are right, up and forward (orthonormal).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one component, so the branches pick one that is well away
  // from zero. A half turn about y has trace -1 and m11 = 1, giving s = 4 and y = 1, whereas the
  // first branch would divide by 0.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f == Vec3::zero() || !f.isFinite()) return identity();
  // Up cross forward is right in this left-handed frame. The result is shorter than 1 unless the
  // two are perpendicular, hence the later normalisation.
  Vec3 r = Vec3::cross(up, f);
  if (r.sqrMagnitude() < math::kCoincidentSqr) {
    // Forward lies along the up hint: any right axis perpendicular to it will do.
    return fromToRotation(Vec3::forward(), f);
  }
  r = r.normalized();
  Vec3 u = Vec3::cross(f, r);
  return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized();
  Vec3 b = to.normalized();
  if (a == Vec3::zero() || b == Vec3::zero()) return identity();
  float d = Vec3::dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Near a half turn the cross product and s below both approach zero and no longer fix an axis.
  if (d <= -1.0f + 1e-6f) {
    // Opposite: turn half way round any axis perpendicular to `a`.
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // s is twice the cosine of the half angle, so c / s has the sine of the half angle as its
  // length. At 90 degrees d is 0, s is 1.414 and w is 0.707.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return Quat{c.x / s, c.y / s, c.z / s, s * 0.5f}.normalized();
}

float Quat::angle(const Quat& a, const Quat& b) {
  // fabs treats q and -q as equal, and fmin keeps rounding from pushing acos outside its domain.
  float d = std::fmin(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : static_cast<float>(std::acos(static_cast<double>(d))) * 2.0f * math::kRad2Deg;
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, math::clamp01(t)); }

Quat Quat::slerpUnclamped(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float cosom = dot(a, b);
  if (cosom < 0.0f) {  // take the short way round
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // Close to each other, sinom nears zero, so plain linear weights replace the division;
  // normalising the sum restores unit length.
  if (cosom > 0.9999f) {
    k0 = 1.0f - t;
    k1 = t;
  } else {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    k0 = std::sin((1.0f - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  }
  return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.normalized();
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  float a = angle(from, to);
  // angle() reports 0 below about 0.16 degrees, so such a step lands on the target and the
  // division below never sees zero.
  if (a == 0.0f) return to;
  return slerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / a));
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): q = qy * qx * qz.
  Quat q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // With x at 90 degrees either way, y and z turn about the same line, so z is set to 0 and y
  // carries the whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * math::kRad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * math::kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * math::kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * math::kRad2Deg;
  }
  // A tiny negative angle can round up to exactly 360 when wrapped, which would leave the range
  // [0, 360), so it becomes 0.
  auto wrap = [](float d) { return math::repeat(d, 360.0f) == 360.0f ? 0.0f : math::repeat(d, 360.0f); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace platform
