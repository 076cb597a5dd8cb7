#include "platform/render/mesh_renderer.h"

namespace platform {

Material* MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  AssetRef<Material>& first = materials.front();
  if (!ownsFirst_) {
    first.ptr = first.ptr ? std::make_shared<Material>(*first.ptr) : std::make_shared<Material>();
    ownsFirst_ = true;
  }
  return first.ptr.get();
}

}  // namespace platform
