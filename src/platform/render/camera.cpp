/*
 * Snapshots pose and lens into a CameraView by value, and has the renderer's list of cameras
 * follow enabling and disabling.
 */
#include "platform/render/camera.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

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

void Camera::setTargetTexture(RenderTexturePtr texture) {
  // The name is read before the move below empties the pointer; a null texture clears both.
  targetTexture.name = texture ? texture->name : std::string();
  targetTexture.ptr = std::move(texture);
}

void Camera::onEnable() { world().service<Renderer>().add(*this); }

void Camera::onDisable() {
  // With no renderer in the world there is nothing to leave, so disabling does nothing.
  if (Renderer* r = world().findService<Renderer>()) r->remove(*this);
}

Camera* mainCamera(World& world) { return world.service<Renderer>().mainCamera(); }

}  // namespace platform
