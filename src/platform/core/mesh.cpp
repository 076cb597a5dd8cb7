/*
 * Keeps a mesh's vertices, indices, bounds and revision in step. Vertices go in before the
 * sub-meshes, because setSubMeshes checks triangles against the vertex count at that moment. Both
 * setters take a fresh revision, setVertices by way of recalculateBounds.
 */
#include "platform/core/mesh.h"

#include <atomic>

namespace platform {

namespace {
// The first number handed out is 1, so the 0 of a new mesh matches none of them.
uint64_t nextRevision() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

void Mesh::setVertices(std::vector<Vertex> vertices) {
  vertices_ = std::move(vertices);
  recalculateBounds();
}

void Mesh::setSubMeshes(const std::vector<std::vector<uint32_t>>& trianglesPerSubMesh) {
  revision_ = nextRevision();
  indices_.clear();
  subMeshes_.clear();
  const uint32_t vertexCount = static_cast<uint32_t>(vertices_.size());
  for (const auto& list : trianglesPerSubMesh) {
    SubMesh sub;
    sub.indexStart = static_cast<uint32_t>(indices_.size());
    // One or two indices left over at the end of a list are ignored. With 4 vertices, {0,1,2,
    // 0,2,9} and {1,2,3} give the ranges (0, 3) and (3, 3). A list with no valid triangle still
    // gets an empty range, so sub-mesh numbers match list positions.
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      if (list[i] >= vertexCount || list[i + 1] >= vertexCount || list[i + 2] >= vertexCount) continue;
      indices_.insert(indices_.end(), {list[i], list[i + 1], list[i + 2]});
    }
    sub.indexCount = static_cast<uint32_t>(indices_.size()) - sub.indexStart;
    subMeshes_.push_back(sub);
  }
}

std::span<const uint32_t> Mesh::subMeshIndices(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  return std::span<const uint32_t>(indices_).subspan(s.indexStart, s.indexCount);
}

std::vector<Vec3> Mesh::positions() const {
  std::vector<Vec3> out;
  out.reserve(vertices_.size());
  for (const Vertex& v : vertices_) out.push_back(v.position);
  return out;
}

void Mesh::recalculateBounds() {
  revision_ = nextRevision();
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const Vertex& v : vertices_) {
    lo = Vec3::min(lo, v.position);
    hi = Vec3::max(hi, v.position);
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace platform
