/*
 * At start, sets the renderer's own materialInstance() as its material; without a MeshRenderer
 * nothing happens.
 */
#include "fracture/demo/unique_material.h"

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace fracture {

void UniqueMaterial::onStart() {
  if (auto* renderer = object().getComponent<platform::MeshRenderer>()) renderer->setMaterial(renderer->materialInstance());
}

}  // namespace fracture
