// What the camera can see, as pure functions: frustum planes and world-space boxes.
#pragma once

#include <array>

#include "platform/math/bounds.h"
#include "platform/math/mat4.h"
#include "platform/math/vec4.h"

namespace platform {

// Six planes (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside, from a view-projection matrix
// whose clip space is GL's (depth in [-1, 1]).
struct Frustum {
  std::array<Vec4, 6> planes;
  static Frustum fromViewProjection(const Mat4& viewProjection);
  // True unless the box lies wholly outside one plane: a box straddling an edge is kept.
  bool intersects(const Bounds& box) const;
};

// The axis-aligned box around a box moved by an affine matrix.
Bounds transformBounds(const Bounds& local, const Mat4& model);

}  // namespace platform
