#include "fracture/utilities/mesh_utils.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "fracture/utilities/coincidence_grid.h"

using platform::Vec3;

const std::array<VertexAttributeDescriptor, 3> MeshUtils::layout = {
    VertexAttributeDescriptor{VertexAttributeDescriptor::Attribute::Position, 3, 0, 0},
    VertexAttributeDescriptor{VertexAttributeDescriptor::Attribute::Normal, 3, 0, 12},
    VertexAttributeDescriptor{VertexAttributeDescriptor::Attribute::TexCoord0, 2, 0, 24}};

MeshUtils::CoincidentLists MeshUtils::FindCoincidentVertices(const std::vector<Vec3>& positions) {
  // One pass in vertex order: vertex i is compared with the earlier vertices (through the grid)
  // and then added. Each coincident pair (j, i), j < i, appends j to the list of i and i to the
  // list of j. The list of i thus receives its smaller partners at step i, sorted, and its larger
  // ones later in ascending order: ascending lists, exactly those of the reference all-pairs loop.
  const size_t V = positions.size();
  CoincidentLists out;
  out.first.assign(V + 1, 0);
  CoincidenceGrid grid(V);
  std::vector<std::pair<int, int>> pairs;  // (j, i), j < i, in order of i, then j
  std::vector<int> scratch;
  for (size_t i = 0; i < V; ++i) {
    const Vec3 p = positions[i];
    scratch.clear();
    grid.ForEachCandidate(p, [&](int j) {
      if (CoincidenceGrid::Coincident(positions[static_cast<size_t>(j)], p)) scratch.push_back(j);
    });
    std::sort(scratch.begin(), scratch.end());
    for (int j : scratch) pairs.emplace_back(j, static_cast<int>(i));
    grid.Insert(static_cast<int>(i), p);
  }
  for (const auto& [j, i] : pairs) {
    ++out.first[static_cast<size_t>(i) + 1];
    ++out.first[static_cast<size_t>(j) + 1];
  }
  for (size_t k = 1; k <= V; ++k) out.first[k] += out.first[k - 1];
  out.entries.resize(static_cast<size_t>(out.first[V]));
  std::vector<int> fill(out.first.begin(), out.first.end() - 1);
  for (const auto& [j, i] : pairs) {
    out.entries[static_cast<size_t>(fill[static_cast<size_t>(i)]++)] = j;
    out.entries[static_cast<size_t>(fill[static_cast<size_t>(j)]++)] = i;
  }
  return out;
}

std::vector<platform::MeshPtr> MeshUtils::FindDisconnectedMeshes(const platform::Mesh& mesh) {
  const std::vector<platform::Vertex>& verts = mesh.vertices();
  const size_t V = verts.size();
  const int S = mesh.subMeshCount();

  // 1. All triangle indices, sub-mesh 0 first.
  std::vector<uint32_t> indices;
  std::vector<size_t> subCounts(static_cast<size_t>(S));
  for (int s = 0; s < S; ++s) {
    auto list = mesh.subMeshIndices(s);
    subCounts[static_cast<size_t>(s)] = list.size();
    indices.insert(indices.end(), list.begin(), list.end());
  }
  for (uint32_t idx : indices) {
    if (idx >= V) throw std::out_of_range("MeshUtils.FindDisconnectedMeshes: index outside the vertices");
  }
  const size_t triangleCount = indices.size() / 3;

  // 2. Triangle sub-mesh table.
  std::vector<int> triangleSubMesh(triangleCount);
  {
    int sub = 0;
    size_t end = S > 0 ? subCounts[0] / 3 : 0;
    for (size_t t = 0; t < triangleCount; ++t) {
      while (t >= end && sub + 1 < S) {
        ++sub;
        end += subCounts[static_cast<size_t>(sub)] / 3;
      }
      triangleSubMesh[t] = sub;
    }
  }

  // 3. Coincident-vertex lists.
  std::vector<Vec3> positions(V);
  for (size_t i = 0; i < V; ++i) positions[i] = verts[i].position;
  const CoincidentLists coincident = FindCoincidentVertices(positions);

  // 4. Vertex-triangle lists (ascending; a triangle using a vertex twice is listed twice).
  std::vector<int> vtFirst(V + 1, 0);
  for (size_t k = 0; k < triangleCount * 3; ++k) ++vtFirst[indices[k] + 1];
  for (size_t i = 1; i <= V; ++i) vtFirst[i] += vtFirst[i - 1];
  std::vector<int> vtEntries(triangleCount * 3);
  {
    std::vector<int> fill(vtFirst.begin(), vtFirst.end() - 1);
    for (size_t k = 0; k < triangleCount * 3; ++k) vtEntries[static_cast<size_t>(fill[indices[k]]++)] = static_cast<int>(k / 3);
  }

  // 5. Working data, allocated once.
  std::vector<unsigned char> visitedVertex(V, 0), visitedTriangle(triangleCount, 0);
  std::vector<int> queue;
  std::unique_ptr<MeshVertex[]> scratch(new MeshVertex[V > 0 ? V : 1]);
  std::vector<std::vector<uint32_t>> pieceLists(static_cast<size_t>(S));
  // The new number of each source vertex. Every vertex is taken into exactly one piece, and a
  // piece's triangles only use vertices taken into that same piece, so one array serves all
  // pieces (the reference algorithm makes a fresh one per piece, at a cost of V per piece).
  std::vector<int> newNumber(V, -1);

  std::vector<platform::MeshPtr> result;
  for (size_t p = 0; p < V; ++p) {
    if (visitedVertex[p]) continue;
    for (auto& list : pieceLists) list.clear();
    queue.clear();
    queue.push_back(static_cast<int>(p));
    int k = 0;
    size_t indexCount = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
      const int m = queue[head];
      if (visitedVertex[static_cast<size_t>(m)]) continue;
      visitedVertex[static_cast<size_t>(m)] = 1;
      newNumber[static_cast<size_t>(m)] = k;
      scratch[static_cast<size_t>(k)] = MeshVertex(verts[static_cast<size_t>(m)]);
      ++k;
      for (int e = vtFirst[static_cast<size_t>(m)]; e < vtFirst[static_cast<size_t>(m) + 1]; ++e) {
        const int t = vtEntries[static_cast<size_t>(e)];
        if (visitedTriangle[static_cast<size_t>(t)]) continue;
        visitedTriangle[static_cast<size_t>(t)] = 1;
        std::vector<uint32_t>& list = pieceLists[static_cast<size_t>(triangleSubMesh[static_cast<size_t>(t)])];
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(c)];
          list.push_back(v);
          ++indexCount;
          queue.push_back(static_cast<int>(v));
          for (int q = coincident.first[v]; q < coincident.first[v + 1]; ++q) queue.push_back(coincident.entries[static_cast<size_t>(q)]);
        }
      }
    }
    // Mended fault: a "piece" of unused vertices alone (no triangles) is not returned.
    if (indexCount == 0) continue;

    auto piece = std::make_shared<platform::Mesh>();
    std::vector<platform::Vertex> buffer(static_cast<size_t>(k));
    std::memcpy(static_cast<void*>(buffer.data()), scratch.get(), static_cast<size_t>(k) * sizeof(MeshVertex));
    piece->setVertices(std::move(buffer));  // the platform recomputes the bounds
    for (auto& list : pieceLists) {
      for (uint32_t& v : list) v = static_cast<uint32_t>(newNumber[v]);
    }
    piece->setSubMeshes(pieceLists);
    result.push_back(std::move(piece));
  }
  return result;
}
