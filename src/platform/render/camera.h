// A camera: the lens here, the pose from the object's transform (looking along its forward, +z).
// A camera with a target texture draws into it instead of the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/def_ref.h"
#include "platform/math/color.h"
#include "platform/render/camera_math.h"
#include "platform/render/texture.h"

namespace platform {

class World;

inline constexpr Color kSkyColor{0.53f, 0.72f, 0.90f, 1.0f};

class Camera final : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // What the camera clears to; distant things fade toward it. With `drawSky` the colour is the
  // horizon's and the sky above deepens; without, the camera clears to the colour alone.
  Color backgroundColor = kSkyColor;
  bool drawSky = true;
  // Scene data names "<assets>/rendertargets/<name>.json"; copies share the texture.
  AssetRef<RenderTexture> targetTexture;

  CameraView view() const;
  RenderTexture* target() const { return targetTexture.get(); }
  // nullptr: draw to the screen.
  void setTargetTexture(RenderTexturePtr texture);

  void onEnable() override;
  void onDisable() override;
  void declareFields(FieldVisitor& v) override {
    v.field("fieldOfView", fieldOfView);
    v.field("nearClipPlane", nearClipPlane);
    v.field("farClipPlane", farClipPlane);
    v.field("backgroundColor", backgroundColor);
    v.field("drawSky", drawSky);
    v.field("targetTexture", targetTexture);
  }
};

// The camera the world is seen through: the first active, enabled camera on an object tagged
// "MainCamera", else the first active, enabled camera; nullptr when there is none.
Camera* mainCamera(World& world);

}  // namespace platform
