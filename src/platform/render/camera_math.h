// The camera's matrices and rays, as pure functions (no GL), in the left-handed frame: x right,
// y up, z forward. Clip space is GL's: depth in [-1, 1], and x right, y up on the screen, so a
// camera looking along +z needs no axis flip.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/mat4.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

// Where a camera is and how it sees: the pose from its transform, the lens from its fields.
struct CameraView {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

// World to camera space: the inverse of the camera's pose (scale ignored).
Mat4 viewMatrix(const CameraView& view);
// Camera space to clip space for a viewport of this width / height.
Mat4 projectionMatrix(const CameraView& view, float aspect);
// The ray from the near plane through a screen point (pixels, origin bottom left) of a viewport
// of `viewport` pixels. A viewport with no area is treated as one pixel square.
Ray screenPointToRay(const CameraView& view, Vec2 screenPoint, Vec2 viewport);
// The screen point (pixels, origin bottom left) of a world point, with its depth along the
// camera's forward in z.
Vec3 worldToScreenPoint(const CameraView& view, Vec3 worldPoint, Vec2 viewport);
// A camera in front of (-z) and above the box, looking at its centre, far enough back that the
// whole box is in view for the given aspect.
CameraView framingView(const Bounds& box, float aspect, float fieldOfView = 60.0f);

}  // namespace platform
