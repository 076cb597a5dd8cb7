// A collider made from a mesh: its convex hull, or (on static level geometry) its triangles.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/def_ref.h"
#include "platform/physics/collider.h"
#include "platform/core/mesh.h"

namespace platform {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  bool convex() const { return convex_; }
  void setConvex(bool convex);
  const MeshPtr& sharedMesh() const { return mesh_.ptr; }
  // The collider reads the mesh now: later edits of the mesh need another call.
  void setSharedMesh(MeshPtr mesh);

  // Without a mesh there is nothing to collide with: logs an error once and gives no shape.
  bool describeShape(sim::ShapeDesc& out) const override;
  Bounds localBounds() const override;
  void declareFields(FieldVisitor& v) override;

 private:
  void readMesh() const;

  bool convex_ = false;
  AssetRef<Mesh> mesh_;
  // Geometry read from the mesh, shared by copies (it does not change once read).
  mutable const Mesh* readFrom_ = nullptr;
  mutable std::shared_ptr<const std::vector<Vec3>> points_;
  mutable std::shared_ptr<const sim::TriangleData> triangles_;
  mutable bool reportedMissing_ = false;
};

}  // namespace platform
