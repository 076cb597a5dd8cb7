/*
 * Builds transform and projection matrices and applies them to column vectors, so in a product the
 * right-hand matrix acts first. The point and vector calls share one Vec4 product and differ in
 * the w they feed in and in how they treat the w that comes out. Each result is built in a
 * separate value, so the operands stay unchanged.
 */
#include "platform/math/mat4.h"

#include <cmath>

namespace platform {

Mat4 Mat4::identity() {
  Mat4 r;
  r.at(0, 0) = r.at(1, 1) = r.at(2, 2) = r.at(3, 3) = 1.0f;
  return r;
}

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r = identity();
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::rotation(const Quat& q) {
  Mat4 r = identity();
  // The columns of a rotation matrix are the images of the three axes, so rotating the unit axes
  // yields it directly. The quaternion must have unit length, as its vector product assumes that.
  Vec3 cx = q * Vec3::right(), cy = q * Vec3::up(), cz = q * Vec3::forward();
  for (int i = 0; i < 3; ++i) {
    r.at(i, 0) = cx[i];
    r.at(i, 1) = cy[i];
    r.at(i, 2) = cz[i];
  }
  return r;
}

Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r = identity();
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// Read right to left: a point is scaled along its own axes, then turned, then moved. Another order
// would let the scale stretch the offset or skew the rotated axes.
Mat4 Mat4::trs(Vec3 t, const Quat& q, Vec3 s) { return translation(t) * rotation(q) * scaling(s); }

Mat4 Mat4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Starts from all zeros rather than the identity, because the bottom-right entry must stay 0 for
  // the resulting w to be the view depth alone.
  Mat4 r;
  float f = 1.0f / std::tan(fovYDeg * math::kDeg2Rad * 0.5f);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // These two entries map depth so that, after the division by w, zNear lands on -1 and zFar on 1.
  // With 1 and 3 they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The two
  // distances must differ.
  r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  r.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r.at(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r = identity();
  // Each axis is scaled to length 2 and then shifted to centre on 0. With left 0 and right 10, x
  // becomes 0.2 * x - 1, so 0 maps to -1 and 10 to 1. Opposite planes must not coincide, or the
  // divisions have a zero divisor.
  r.at(0, 0) = 2.0f / (right - left);
  r.at(1, 1) = 2.0f / (top - bottom);
  r.at(2, 2) = 2.0f / (zFar - zNear);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
      r.at(row, c) = sum;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  Vec4 r;
  for (int row = 0; row < 4; ++row)
    r[row] = ((at(row, 0) * v.x + at(row, 1) * v.y) + at(row, 2) * v.z) + at(row, 3) * v.w;
  return r;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
  Vec4 r = *this * Vec4(p, 1.0f);
  // A w of 0 has no finite image; the factor 0 then returns the zero vector instead of infinities.
  float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
  return {r.x * w, r.y * w, r.z * w};
}

Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
  // The resulting w is dropped without a division, so this suits matrices whose last row is 0, 0,
  // 0, 1; a perspective matrix needs multiplyPoint.
  Vec4 r = *this * Vec4(p, 1.0f);
  return r.xyz();
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
  // With w = 0 the translation column contributes nothing, so directions are turned and scaled but
  // not moved.
  Vec4 r = *this * Vec4(v, 0.0f);
  return r.xyz();
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
  return r;
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion (row-major view of the same numbers, transposed at the end).
  const std::array<float, 16>& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The cofactors already computed give the determinant: this is the top-left entry of inv times
  // this matrix before scaling. For a scale of 2 on x, y and z, inv[0] is 4 and det is 8, so the
  // final entry is 4 / 8 = 0.5.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // r is still all zeros here, which is what callers get when no finite inverse can be formed.
  // Only an exact 0 counts as singular; a small non-zero determinant is still divided by.
  if (det == 0.0f || !std::isfinite(det)) return r;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
  return r;
}

}  // namespace platform
