/*
 * Fits an orthographic light camera around the slice of the view that gets shadows. The slice's
 * eight corners give a bounding sphere, whose centre is snapped to texels in the light's frame
 * before the light is placed behind it.
 */
#include "platform/render/shadow_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/math/quat.h"
#include "platform/math/scalar.h"

namespace platform {

Mat4 shadowViewProjection(const CameraView& view, float aspect, Vec3 lightDirection, float shadowDistance,
                          float reachTowardLight) {
  Vec3 dir = lightDirection.normalized();
  // A normalized direction has squared length 1, so less than 0.5 means there was no usable
  // direction.
  if (dir.sqrMagnitude() < 0.5f) dir = Vec3{0, -1, 0};
  const float nearClip = std::max(view.nearClip, 1e-4f);
  // Near 0.3, far 1000 and distance 50 end the slice at 50; the lower bounds keep it from
  // collapsing when the distance is 0.
  const float farClip = std::max(nearClip * 1.001f, std::min(view.farClip, std::max(shadowDistance, nearClip * 2.0f)));
  const float tanY = std::tan(math::clamp(view.fieldOfView, 1e-2f, 179.0f) * math::kDeg2Rad * 0.5f);
  const float tanX = tanY * (aspect > 0.0f ? aspect : 1.0f);
  const Quat rotation = view.rotation.normalized();
  // The sphere around the slice of the view that gets shadows.
  Vec3 corners[8];
  Vec3 centre = Vec3::zero();
  for (int i = 0; i < 8; ++i) {
    const float d = i & 4 ? farClip : nearClip;
    const Vec3 local{(i & 1 ? 1.0f : -1.0f) * tanX * d, (i & 2 ? 1.0f : -1.0f) * tanY * d, d};
    corners[i] = view.position + rotation * local;
    centre = centre + corners[i] * 0.125f;
  }
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, (c - centre).magnitude());
  radius = std::max(radius, 1e-3f);

  // The up vector must not run along the view direction, so a nearly vertical light uses the z
  // axis.
  const Quat lightRotation = Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up());
  // Snap the centre to whole texels in the light's own frame.
  const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
  Vec3 inLight = lightRotation.inverse() * centre;
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  CameraView lightView;
  lightView.rotation = lightRotation;
  // Backed off by radius plus reach, which puts the sphere's far side exactly on the far plane
  // below.
  lightView.position = lightRotation * inLight - dir * (radius + reachTowardLight);
  const Mat4 projection = Mat4::orthographic(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reachTowardLight);
  return projection * viewMatrix(lightView);
}

}  // namespace platform
