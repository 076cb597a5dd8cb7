// Where the shadow map looks: an orthographic view along the light around the part of the
// camera's view that gets shadows, as a pure function.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/vec3.h"
#include "platform/render/camera_math.h"

namespace platform {

inline constexpr int kShadowMapSize = 2048;

// The light's view-projection (GL clip space) covering the camera's view from its near plane out
// to `shadowDistance` (or its far plane when nearer), reaching `reachTowardLight` further back
// toward the light so tall casters outside the view still cast into it. Its centre moves in
// whole shadow-map texels, so shadow edges do not crawl as the camera moves.
Mat4 shadowViewProjection(const CameraView& view, float aspect, Vec3 lightDirection, float shadowDistance,
                          float reachTowardLight = 200.0f);

}  // namespace platform
