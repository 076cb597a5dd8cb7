/*
 * Swaps the shared mesh or copies it on the first request for an own one, with ownsCopy_ telling
 * the two apart.
 */
#include "platform/render/mesh_filter.h"

namespace platform {

void MeshFilter::setSharedMesh(MeshPtr m) {
  mesh.name = m ? m->name : std::string();
  mesh.ptr = std::move(m);
  ownsCopy_ = false;
}

Mesh* MeshFilter::ownMesh() {
  if (!mesh.ptr) return nullptr;
  if (!ownsCopy_) {
    mesh.ptr = std::make_shared<Mesh>(*mesh.ptr);
    ownsCopy_ = true;
  }
  return mesh.ptr.get();
}

}  // namespace platform
