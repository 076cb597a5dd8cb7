// The component that holds an object's mesh.
#pragma once

#include "platform/core/component.h"
#include "platform/core/def_ref.h"
#include "platform/core/mesh.h"

namespace platform {

class MeshFilter final : public ComponentOf<MeshFilter> {
 public:
  MeshFilter() = default;
  // A copy shares the mesh, an own copy included, but owns none: its first ownMesh() call makes
  // a copy of its own, so editing it never reaches the original.
  MeshFilter(const MeshFilter& other) : ComponentOf<MeshFilter>(other), mesh(other.mesh) {}

  // Scene data stores the asset's name; copies share the mesh.
  AssetRef<Mesh> mesh;

  const MeshPtr& sharedMesh() const { return mesh.ptr; }
  // Sets the shared mesh; its asset name becomes the mesh's own name.
  void setSharedMesh(MeshPtr m);
  // This object's own copy of the shared mesh, made the first time it is asked for (nullptr
  // without a mesh). Later changes to it affect this object only.
  Mesh* ownMesh();

  void declareFields(FieldVisitor& v) override { v.field("mesh", mesh); }

 private:
  bool ownsCopy_ = false;
};

}  // namespace platform
