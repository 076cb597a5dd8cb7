/*
 * Turns a camera's pose and lens into matrices, screen rays and screen points, computed from the
 * arguments alone. Out-of-range lens values are clamped where they are used, with the same limits
 * in the projection and the ray, so the two agree. worldToScreenPoint goes through both matrices,
 * while screenPointToRay works backwards from the tangent of half the field of view.
 */
#include "platform/render/camera_math.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace platform {

namespace {
// Keeps the divisions by width and height away from zero: (0, 600) becomes (1, 600).
Vec2 usableViewport(Vec2 viewport) { return {std::max(viewport.x, 1.0f), std::max(viewport.y, 1.0f)}; }
}  // namespace

Mat4 viewMatrix(const CameraView& view) {
  // Inverse of translation * rotation: rotate back by the conjugate, then move the eye to the origin.
  const Quat back = view.rotation.normalized().inverse();
  // An unrotated eye at (0, 0, -10) gives t = (0, 0, 10): the world origin lies 10 in front of it.
  const Vec3 t = back * (-view.position);
  Mat4 r = Mat4::rotation(back);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 projectionMatrix(const CameraView& view, float aspect) {
  const float nearClip = std::max(view.nearClip, 1e-4f);
  // The depth range must not be empty or reversed: near 5 with far 2 gives far 5.005.
  const float farClip = std::max(view.farClip, nearClip * 1.001f);
  const float fov = math::clamp(view.fieldOfView, 1e-2f, 179.0f);
  return Mat4::perspective(fov, aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Ray screenPointToRay(const CameraView& view, Vec2 screenPoint, Vec2 viewport) {
  const Vec2 size = usableViewport(viewport);
  const float tanHalf = std::tan(math::clamp(view.fieldOfView, 1e-2f, 179.0f) * math::kDeg2Rad * 0.5f);
  // Pixels to [-1, 1]: x = 200 in a width of 800 gives -0.5.
  const float ndcX = screenPoint.x / size.x * 2.0f - 1.0f;
  const float ndcY = screenPoint.y / size.y * 2.0f - 1.0f;
  // The point on the plane one unit in front of the eye, in camera space.
  const Vec3 onUnitPlane{ndcX * tanHalf * (size.x / size.y), ndcY * tanHalf, 1.0f};
  const Quat rotation = view.rotation.normalized();
  Ray ray;
  // The point has z = 1, so scaling it by the near distance lands on the near plane itself, also
  // away from the centre.
  ray.origin = view.position + rotation * (onUnitPlane * std::max(view.nearClip, 1e-4f));
  ray.direction = (rotation * onUnitPlane).normalized();
  return ray;
}

Vec3 worldToScreenPoint(const CameraView& view, Vec3 worldPoint, Vec2 viewport) {
  const Vec2 size = usableViewport(viewport);
  const Vec3 local = viewMatrix(view).multiplyPoint3x4(worldPoint);
  const Vec4 clip = projectionMatrix(view, size.x / size.y) * Vec4{local.x, local.y, local.z, 1.0f};
  // Keeps the division finite for a point level with the eye. Points behind keep a negative w and
  // come out mirrored, so a caller must check z.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f * size.x, (clip.y / w + 1.0f) * 0.5f * size.y, local.z};
}

CameraView framingView(const Bounds& box, float aspect, float fieldOfView) {
  CameraView view;
  view.fieldOfView = fieldOfView;
  const float radius = std::max(box.extents.magnitude(), 0.5f);
  // The narrower of the two fields of view decides how far back the sphere around the box fits.
  const float halfV = fieldOfView * math::kDeg2Rad * 0.5f;
  const float halfH = std::atan(std::tan(halfV) * (aspect > 0.0f ? aspect : 1.0f));
  // Sine, not tangent, because the edge of the view touches the sphere: a half angle of 30 degrees
  // and radius 1 give distance 2.
  const float distance = radius / std::sin(std::min(halfV, halfH));
  const Vec3 fromCentre = Vec3{0.0f, 0.55f, -1.0f}.normalized();
  view.position = box.center + fromCentre * distance;
  view.rotation = Quat::lookRotation(box.center - view.position);
  view.nearClip = std::max(0.05f, (distance - radius) * 0.05f);
  view.farClip = std::max(1000.0f, (distance + radius) * 4.0f);
  return view;
}

}  // namespace platform
