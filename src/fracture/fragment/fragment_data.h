// A fragment mesh under construction.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fracture/fragment/edge_constraint.h"
#include "fracture/fragment/mesh_vertex.h"
#include "platform/math/bounds.h"
#include "platform/core/mesh.h"

enum class SlicedMeshSubmesh : int32_t {
  Default = 0,  // triangles of the source surface; the object's own material
  CutFace = 1,  // triangles of cut faces; the inside material
};

// Index space: an index i below Vertices.size() names Vertices[i]; a larger one names
// CutVertices[i - Vertices.size()]. ToMesh writes Vertices first and CutVertices after them.
class FragmentData {
 public:
  std::vector<MeshVertex> Vertices;
  std::vector<MeshVertex> CutVertices;
  std::array<std::vector<int32_t>, 2> Triangles;  // [Default], [CutFace]; three indices a triangle
  std::vector<EdgeConstraint> Constraints;         // outline of the latest cut face, into CutVertices
  std::vector<int32_t> IndexMap;                   // parent vertex number -> index in Vertices
  platform::Bounds Bounds;                         // valid after CalculateBounds

  // An empty half sized from its parent's counts.
  FragmentData(int vertexCount, int triangleCount);
  // Reads a platform mesh: its vertices, sub-mesh 0 and (when present) sub-mesh 1.
  explicit FragmentData(const platform::Mesh& mesh);

  int vertexCount() const { return static_cast<int>(Vertices.size() + CutVertices.size()); }
  // The number of indices (three a triangle) over both sub-meshes.
  int triangleCount() const { return static_cast<int>(Triangles[0].size() + Triangles[1].size()); }

  void AddCutFaceVertex(platform::Vec3 position, platform::Vec3 normal, platform::Vec2 uv) {
    Vertices.emplace_back(position, normal, uv);
    CutVertices.emplace_back(position, normal, uv);
  }
  // Throws std::out_of_range for a sourceIndex outside IndexMap.
  void AddMappedVertex(const MeshVertex& vertex, int sourceIndex) {
    Vertices.push_back(vertex);
    IndexMap.at(static_cast<size_t>(sourceIndex)) = static_cast<int32_t>(Vertices.size() - 1);
  }
  void AddTriangle(int v1, int v2, int v3, SlicedMeshSubmesh subMesh) {
    auto& list = Triangles[static_cast<size_t>(subMesh)];
    list.push_back(v1);
    list.push_back(v2);
    list.push_back(v3);
  }
  // Throws std::out_of_range for an index outside IndexMap.
  void AddMappedTriangle(int v1, int v2, int v3, SlicedMeshSubmesh subMesh) {
    AddTriangle(IndexMap.at(static_cast<size_t>(v1)), IndexMap.at(static_cast<size_t>(v2)),
                IndexMap.at(static_cast<size_t>(v3)), subMesh);
  }

  // Merges cut-face vertices closer than 1e-5 (the first in list order survives with its own
  // normal and uv) and renumbers the constraints. Same result as the reference linear scan of the
  // kept vertices for every cut vertex, found through a spatial hash in linear expected time.
  void WeldCutFaceVertices();

  // A copy of the index list numbered subMeshIndex (0 or 1; std::out_of_range otherwise).
  std::vector<int32_t> GetTriangles(int subMeshIndex) const;

  // Sets Bounds from the positions of Vertices (CutVertices are not visited).
  void CalculateBounds();

  // A new platform mesh: Vertices then CutVertices, sub-meshes Default and CutFace in this order.
  platform::MeshPtr ToMesh() const;

  // The vertex at a number of the index space (no range check).
  const MeshVertex& VertexAt(int index) const {
    const size_t i = static_cast<size_t>(index);
    return i < Vertices.size() ? Vertices[i] : CutVertices[i - Vertices.size()];
  }

  // The vertex layout of ToMesh, described afresh (the MeshVertex image).
  static std::array<VertexAttributeDescriptor, 3> VertexLayout();
};
