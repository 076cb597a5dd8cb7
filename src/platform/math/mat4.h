// 4x4 float matrix, column-major storage, acting on column vectors.
#pragma once

#include <array>

#include "platform/math/quat.h"
#include "platform/math/vec4.h"

namespace platform {

struct Mat4 {
  // m[column * 4 + row]
  std::array<float, 16> m{};

  static Mat4 identity();
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(const Quat& q);
  static Mat4 scaling(Vec3 s);
  // Translation * rotation * scale.
  static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
  // Left-handed perspective projection to clip space with depth in [-1, 1].
  static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  bool operator==(const Mat4&) const = default;

  // Full projective transform of a point (divides by w).
  Vec3 multiplyPoint(Vec3 p) const;
  // Affine transform of a point (ignores the last row).
  Vec3 multiplyPoint3x4(Vec3 p) const;
  Vec3 multiplyVector(Vec3 v) const;
  Mat4 transposed() const;
  // General inverse; the zero matrix when singular.
  Mat4 inverse() const;
};

}  // namespace platform
