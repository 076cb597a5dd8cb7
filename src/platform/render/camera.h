// A camera: the lens here, the pose from the object's transform (looking along its forward, +z).
#pragma once

#include "platform/core/component.h"
#include "platform/render/camera_math.h"

namespace platform {

class World;

class Camera final : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  CameraView view() const;

  void declareFields(FieldVisitor& v) override {
    v.field("fieldOfView", fieldOfView);
    v.field("nearClipPlane", nearClipPlane);
    v.field("farClipPlane", farClipPlane);
  }
};

// The camera the world is seen through: the first active, enabled camera on an object tagged
// "MainCamera", else the first active, enabled camera; nullptr when there is none.
Camera* mainCamera(World& world);

}  // namespace platform
