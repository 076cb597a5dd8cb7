#include "platform/render/camera.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace platform {

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  return v;
}

Camera* mainCamera(World& world) {
  Camera* first = nullptr;
  for (Camera* c : world.findComponents<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace platform
