/*
 * Finds the mesh a renderer draws, works out where it stands in the world and manages its
 * materials. The lookup remembers the MeshFilter, while the world matrix and bounds are cached
 * together. Enabling and disabling add the renderer to the world's Renderer and take it out again.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/culling.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {
// Translation * rotation * scale without the two matrix products: the same numbers, as the
// products only add zeros and multiply by ones.
Mat4 localMatrixOf(const Transform& t) {
  Mat4 m = Mat4::rotation(t.localRotation());
  const Vec3 s = t.localScale(), p = t.localPosition();
  for (int row = 0; row < 3; ++row) {
    // Scale applies before rotation, so each factor multiplies a whole column: s.x goes down
    // column 0.
    m.at(row, 0) *= s.x;
    m.at(row, 1) *= s.y;
    m.at(row, 2) *= s.z;
  }
  m.at(0, 3) = p.x;
  m.at(1, 3) = p.y;
  m.at(2, 3) = p.z;
  return m;
}

Mat4 worldMatrixOf(const Transform& t) {
  // Climbs to the root. The parent's matrix stands on the left, so a point goes through the
  // object's own matrix first.
  return t.parent() ? worldMatrixOf(*t.parent()) * localMatrixOf(t) : localMatrixOf(t);
}
}  // namespace

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other), materials(other.materials), castShadows(other.castShadows) {}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
  if (materials.empty()) materials.emplace_back();
  materials.front().name = m ? m->name : std::string();
  materials.front().ptr = std::move(m);
  ownsFirst_ = false;
}

const MaterialPtr& MeshRenderer::materialInstance() {
  if (materials.empty()) materials.emplace_back();
  AssetRef<Material>& first = materials.front();
  if (!ownsFirst_) {
    first.ptr = first.ptr ? std::make_shared<Material>(*first.ptr) : std::make_shared<Material>();
    ownsFirst_ = true;
  }
  return first.ptr;
}

Material* MeshRenderer::material() { return materialInstance().get(); }

void MeshRenderer::setMaterial(MaterialPtr m) {
  // Must be worked out first, as setSharedMaterial clears ownsFirst_ and replaces the pointer
  // compared here.
  const bool own = ownsFirst_ && !materials.empty() && materials.front().ptr == m;
  setSharedMaterial(std::move(m));
  ownsFirst_ = own;
}

const MeshPtr* MeshRenderer::drawnMesh() const {
  MeshFilter* filter = filter_.get();
  // A remembered filter counts only while it sits on this same object.
  if (!filter || &filter->object() != &object()) {
    filter = hasOwner() ? object().getComponent<MeshFilter>() : nullptr;
    filter_ = filter;
  }
  return filter && filter->sharedMesh() ? &filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::worldBounds(bool& found) const {
  const MeshPtr* mesh = drawnMesh();
  found = mesh && !(*mesh)->empty();
  if (!found) return {};
  return transformBounds((*mesh)->bounds(), transform().localToWorld());
}

const Mat4& MeshRenderer::cachedModel(const Mesh& mesh) const {
  const Transform& t = transform();
  // The mesh's address alone would miss an edit made in place, which the revision shows.
  if (t.changeCount() != cachedTransformChange_ || &mesh != cachedMesh_ || mesh.revision() != cachedMeshRevision_) {
    cachedModel_ = worldMatrixOf(t);
    cachedBounds_ = transformBounds(mesh.bounds(), cachedModel_);
    cachedTransformChange_ = t.changeCount();
    cachedMesh_ = &mesh;
    cachedMeshRevision_ = mesh.revision();
  }
  return cachedModel_;
}

void MeshRenderer::onEnable() { world().service<Renderer>().add(*this); }

void MeshRenderer::onDisable() {
  // The Renderer may be absent by now, and then there is no list to leave.
  if (Renderer* r = world().findService<Renderer>()) r->remove(*this);
}

}  // namespace platform
