/*
 * Holds the vertex and index lists of one fragment, filled piece by piece or read from a platform
 * mesh, and turns them back into such a mesh. Cut-face points gather in CutVertices until
 * WeldCutFaceVertices merges duplicates and renumbers Constraints. Welding leaves Triangles alone,
 * so it has to run before triangles that name CutVertices are added.
 */
#include "fracture/fragment/fragment_data.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "fracture/utilities/coincidence_grid.h"

using platform::Vec3;

FragmentData::FragmentData(int vertexCount, int triangleCount) {
  const size_t vc = vertexCount > 0 ? static_cast<size_t>(vertexCount) : 0;
  const size_t tc = triangleCount > 0 ? static_cast<size_t>(triangleCount) : 0;
  Vertices.reserve(vc);
  CutVertices.reserve(vc / 10);
  Triangles[0].reserve(tc);
  Triangles[1].reserve(tc / 10);
  // Sized in full, not just reserved, because callers write entries by parent number. An entry
  // never written stays 0 and looks the same as a mapping to vertex 0.
  IndexMap.assign(vc, 0);
}

FragmentData::FragmentData(const platform::Mesh& mesh) {
  const auto& verts = mesh.vertices();
  Vertices.reserve(verts.size());
  CutVertices.reserve(verts.size() / 10);
  IndexMap.assign(verts.size(), 0);
  for (const platform::Vertex& v : verts) Vertices.emplace_back(v);
  auto sub0 = mesh.subMeshIndices(0);
  Triangles[0].assign(sub0.begin(), sub0.end());
  if (mesh.subMeshCount() >= 2) {
    auto sub1 = mesh.subMeshIndices(1);
    Triangles[1].assign(sub1.begin(), sub1.end());
  } else {
    Triangles[1].reserve(mesh.indices().size() / 10);
  }
  CalculateBounds();
}

void FragmentData::WeldCutFaceVertices() {
  const size_t n = CutVertices.size();
  std::vector<MeshVertex> welded;
  welded.reserve(n);
  std::vector<int32_t> map(n);
  CoincidenceGrid grid(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = CutVertices[i].position;
    // The reference algorithm takes the first kept vertex within 1e-5: the lowest index among all that match.
    int match = std::numeric_limits<int>::max();
    grid.ForEachCandidate(p, [&](int j) {
      if (j < match && CoincidenceGrid::Coincident(welded[static_cast<size_t>(j)].position, p)) match = j;
    });
    if (match != std::numeric_limits<int>::max()) {
      map[i] = match;
    } else {
      map[i] = static_cast<int32_t>(welded.size());
      // Only kept vertices enter the grid, under the index the next line gives them, so merging
      // does not chain. Points at 0, 0.8e-5 and 1.6e-5 on a line map to 0, 0, 1: the third is
      // compared with the first, not with the dropped second.
      grid.Insert(map[i], p);
      welded.push_back(CutVertices[i]);
    }
  }
  // An edge whose two ends merged stays in the list with v1 == v2. An end outside the old list
  // makes at() throw before CutVertices is replaced.
  for (EdgeConstraint& c : Constraints) {
    c.v1 = map.at(static_cast<size_t>(c.v1));
    c.v2 = map.at(static_cast<size_t>(c.v2));
  }
  CutVertices = std::move(welded);
}

std::vector<int32_t> FragmentData::GetTriangles(int subMeshIndex) const {
  if (subMeshIndex < 0 || subMeshIndex > 1) throw std::out_of_range("FragmentData.GetTriangles: no such sub-mesh");
  return Triangles[static_cast<size_t>(subMeshIndex)];
}

void FragmentData::CalculateBounds() {
  constexpr float big = std::numeric_limits<float>::max();
  Vec3 lo(big, big, big), hi(-big, -big, -big);
  // Comparisons with NaN are false, so a NaN coordinate leaves the limits as they were.
  for (const MeshVertex& v : Vertices) {
    const Vec3 p = v.position;
    if (p.x < lo.x) lo.x = p.x;
    if (p.y < lo.y) lo.y = p.y;
    if (p.z < lo.z) lo.z = p.z;
    if (p.x > hi.x) hi.x = p.x;
    if (p.y > hi.y) hi.y = p.y;
    if (p.z > hi.z) hi.z = p.z;
  }
  Bounds.center = (hi + lo) * 0.5f;
  Bounds.extents = (hi - lo) * 0.5f;
}

std::array<VertexAttributeDescriptor, 3> FragmentData::VertexLayout() {
  using A = VertexAttributeDescriptor::Attribute;
  return {VertexAttributeDescriptor{A::Position, 3, 0, 0}, VertexAttributeDescriptor{A::Normal, 3, 0, 12},
          VertexAttributeDescriptor{A::TexCoord0, 2, 0, 24}};
}

platform::MeshPtr FragmentData::ToMesh() const {
  auto mesh = std::make_shared<platform::Mesh>();
  std::vector<platform::Vertex> buffer(Vertices.size() + CutVertices.size());
  // The raw copy relies on MeshVertex and platform::Vertex having the same size and layout.
  if (!Vertices.empty()) std::memcpy(static_cast<void*>(buffer.data()), Vertices.data(), Vertices.size() * sizeof(MeshVertex));
  if (!CutVertices.empty()) {
    std::memcpy(static_cast<void*>(buffer.data() + Vertices.size()), CutVertices.data(), CutVertices.size() * sizeof(MeshVertex));
  }
  mesh->setVertices(std::move(buffer));  // the platform recomputes the bounds from every vertex
  // Vertices precede CutVertices in the buffer, so indices carry over unchanged. An empty cut-face
  // list still becomes a sub-mesh.
  std::vector<std::vector<uint32_t>> lists(Triangles.size());
  for (size_t s = 0; s < Triangles.size(); ++s) lists[s].assign(Triangles[s].begin(), Triangles[s].end());
  mesh->setSubMeshes(lists);
  return mesh;
}
