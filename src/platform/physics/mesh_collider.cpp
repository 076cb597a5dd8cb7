/*
 * Supplies a mesh's points and triangles as a collision shape, copying them when a shape is first
 * asked for and reusing the copy until another mesh is set.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

void MeshCollider::setConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  changed();
}

void MeshCollider::setSharedMesh(MeshPtr mesh) {
  mesh_.ptr = std::move(mesh);
  mesh_.name = mesh_.ptr ? mesh_.ptr->name : std::string();
  // readMesh compares only pointers, so clearing this forces a new copy even when the same mesh is
  // set again after an edit.
  readFrom_ = nullptr;
  reportedMissing_ = false;
  changed();
}

void MeshCollider::readMesh() const {
  const Mesh* m = mesh_.ptr.get();
  if (m == readFrom_ && points_) return;
  readFrom_ = m;
  auto tri = std::make_shared<sim::TriangleData>();
  if (m) {
    tri->positions = m->positions();
    tri->indices = m->indices();
  }
  // New buffers are made instead of changing the old ones, which shapes described earlier may
  // still share.
  points_ = std::make_shared<const std::vector<Vec3>>(tri->positions);
  triangles_ = std::move(tri);
}

bool MeshCollider::describeShape(sim::ShapeDesc& out) const {
  if (!mesh_.ptr || mesh_.ptr->vertexCount() == 0) {
    // A missing or empty mesh is reported once; setSharedMesh rearms the message.
    if (!reportedMissing_) {
      reportedMissing_ = true;
      log::error("MeshCollider on '" + (hasOwner() ? object().name : std::string()) +
                     "' has no mesh: it collides with nothing",
                 this);
    }
    return false;
  }
  readMesh();
  out.kind = convex_ ? sim::ShapeKind::ConvexHull : sim::ShapeKind::TriangleMesh;
  out.hullPoints = points_;
  out.triangles = triangles_;
  return true;
}

Bounds MeshCollider::localBounds() const { return mesh_.ptr ? mesh_.ptr->bounds() : Bounds(); }

void MeshCollider::declareFields(FieldVisitor& v) {
  Collider::declareFields(v);
  v.field("convex", convex_);
  v.field("mesh", mesh_);
}

}  // namespace platform
