// A triangle mesh: one interleaved vertex stream, 32-bit indices, sub-meshes as index ranges.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

// 32 bytes: position, normal, uv, interleaved in this order.
struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  bool operator==(const Vertex&) const = default;
};
static_assert(sizeof(Vertex) == 32, "the vertex stream is 32 bytes a vertex");

// A range of the index buffer drawn with one material. Counts are in indices.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
  bool operator==(const SubMesh&) const = default;
};

class Mesh {
 public:
  std::string name;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const Bounds& bounds() const { return bounds_; }

  // Replaces the vertex stream; recomputes the bounds.
  void setVertices(std::vector<Vertex> vertices);
  // Replaces all indices with one list per sub-mesh, in order. Indices past the vertex count are
  // dropped triangle by triangle, so the mesh never refers to a missing vertex.
  void setSubMeshes(const std::vector<std::vector<uint32_t>>& trianglesPerSubMesh);
  // The indices of one sub-mesh (empty for an index out of range).
  std::span<const uint32_t> subMeshIndices(int subMesh) const;
  // Every vertex position, in order.
  std::vector<Vec3> positions() const;
  void recalculateBounds();
  bool empty() const { return vertices_.empty() || indices_.empty(); }
  // Changes with every change of the vertices, indices or bounds, to a number no other change in
  // the process has had (a copy keeps its original's), so a drawer can tell when to re-upload.
  uint64_t revision() const { return revision_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  uint64_t revision_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
