// Splitting a mesh into its connected pieces. Triangles belong to one piece when a
// chain of triangles joins them in which neighbours share a vertex or have vertices at coincident
// positions (closer than 1e-5).
#pragma once

#include <array>
#include <vector>

#include "fracture/fragment/mesh_vertex.h"
#include "platform/math/vec3.h"
#include "platform/core/mesh.h"

struct MeshUtils {
  MeshUtils() = delete;

  // The vertex layout of the piece meshes: the MeshVertex image in stream 0.
  static const std::array<VertexAttributeDescriptor, 3> layout;

  // One new mesh per connected piece, in the order found (ascending lowest source vertex). Each
  // has the input's number of sub-meshes; triangles keep their winding and sub-mesh. A piece made
  // only of vertices that no triangle uses is not returned (mended fault of the reference algorithm). Linear
  // expected time: coincident vertices are found through a spatial hash, and no per-piece array
  // of V entries is made.
  static std::vector<platform::MeshPtr> FindDisconnectedMeshes(const platform::Mesh& mesh);

  // For each vertex, the other vertices at a coincident position, ascending: exactly the lists of
  // the reference all-pairs comparison (step 3), as offsets into one array (CSR form):
  // the list of vertex v is entries[first[v] .. first[v + 1]).
  struct CoincidentLists {
    std::vector<int> first;
    std::vector<int> entries;
  };
  static CoincidentLists FindCoincidentVertices(const std::vector<platform::Vec3>& positions);
};
