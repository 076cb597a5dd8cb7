// Disconnected-piece detection, against a direct form of the reference algorithm.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "fracture/fragment/mesh_slicer.h"
#include "fracture/utilities/mesh_utils.h"
#include "test_meshes.h"

using namespace fracture_test;

namespace {

// The reference algorithm, literally: all-pairs coincidence, a renumbering array per piece.
// returnEmptyPieces: the reference own behaviour for a piece of unused vertices alone.
std::vector<platform::MeshPtr> DirectFindDisconnectedMeshes(const platform::Mesh& mesh, bool returnEmptyPieces) {
  // Pieces are grown breadth-first from the lowest unvisited vertex. Triangles link their corners,
  // and each corner a triangle brings in also queues the vertices coincident with it.
  const auto& verts = mesh.vertices();
  const size_t V = verts.size();
  const int S = mesh.subMeshCount();
  std::vector<uint32_t> indices;
  std::vector<size_t> counts;
  for (int s = 0; s < S; ++s) {
    auto l = mesh.subMeshIndices(s);
    counts.push_back(l.size());
    indices.insert(indices.end(), l.begin(), l.end());
  }
  const size_t T = indices.size() / 3;
  std::vector<int> sub(T);
  int cur = 0;
  // Maps each triangle to its sub-mesh by running past the cumulative ends. The inner loop must be
  // able to advance more than once, because empty sub-meshes add nothing to the end: counts {0, 6,
  // 6} give sub = {1, 1, 2, 2}. Relies on every list holding whole triangles.
  size_t end = S > 0 ? counts[0] / 3 : 0;
  for (size_t t = 0; t < T; ++t) {
    while (t >= end) {
      ++cur;
      end += counts[static_cast<size_t>(cur)] / 3;
    }
    sub[t] = cur;
  }
  std::vector<std::vector<int>> coincident(V);
  for (size_t i = 0; i < V; ++i) {
    for (size_t j = i + 1; j < V; ++j) {
      const Vec3 a = verts[i].position, b = verts[j].position;
      const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
      // Strictly less, with x and y summed first. Float addition is not associative, so another
      // grouping could flip a pair that lies right at the bound.
      if ((dx * dx + dy * dy) + dz * dz < 9.9999994e-11f) {
        // Both lists come out in ascending order, since the smaller partners of a vertex are added
        // in earlier outer rounds than the larger ones. That order feeds the queue and so decides
        // the vertex numbering of a piece.
        coincident[j].push_back(static_cast<int>(i));
        coincident[i].push_back(static_cast<int>(j));
      }
    }
  }
  std::vector<std::vector<int>> vt(V);
  // A triangle is listed once per corner, so one that repeats a vertex appears twice in that
  // vertex's list; tv keeps it from being emitted twice.
  for (size_t t = 0; t < T; ++t)
    for (int c = 0; c < 3; ++c) vt[indices[t * 3 + static_cast<size_t>(c)]].push_back(static_cast<int>(t));
  // Shared by all pieces, unlike the state inside the loop: a vertex or triangle taken by one
  // piece is never offered to a later one.
  std::vector<bool> vv(V), tv(T);
  std::vector<platform::MeshPtr> out;
  for (size_t p = 0; p < V; ++p) {
    if (vv[p]) continue;
    std::deque<int> q{static_cast<int>(p)};
    std::vector<int> renumber(V, -1);
    std::vector<platform::Vertex> scratch;
    std::vector<std::vector<uint32_t>> lists(static_cast<size_t>(S));
    size_t count = 0;
    while (!q.empty()) {
      const int m = q.front();
      q.pop_front();
      // The same vertex can be queued many times, by several triangles or coincident partners. It
      // is filtered here, on leaving the queue, so the first time out fixes its number.
      if (vv[static_cast<size_t>(m)]) continue;
      vv[static_cast<size_t>(m)] = true;
      renumber[static_cast<size_t>(m)] = static_cast<int>(scratch.size());
      scratch.push_back(verts[static_cast<size_t>(m)]);
      for (int t : vt[static_cast<size_t>(m)]) {
        if (tv[static_cast<size_t>(t)]) continue;
        tv[static_cast<size_t>(t)] = true;
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(c)];
          // Stores the old index for now: this corner may still be waiting in the queue without a
          // new number.
          lists[static_cast<size_t>(sub[static_cast<size_t>(t)])].push_back(v);
          ++count;
          q.push_back(static_cast<int>(v));
          for (int w : coincident[v]) q.push_back(w);
        }
      }
    }
    // An unused vertex that becomes a seed ends here, as it has no triangle to queue anything, not
    // even its coincident vertices. It therefore joins a piece only if a coincident corner is
    // reached before the outer loop gets to it.
    if (count == 0 && !returnEmptyPieces) continue;
    // The queue has drained, and every stored corner was queued, so no lookup here can yield the
    // -1 filler.
    for (auto& l : lists)
      for (auto& v : l) v = static_cast<uint32_t>(renumber[v]);
    auto m = std::make_shared<platform::Mesh>();
    m->setVertices(scratch);
    m->setSubMeshes(lists);
    out.push_back(m);
  }
  return out;
}

// Compares exactly, order included, so the same pieces with differently numbered vertices count as
// a failure. The size check returns from this helper before b could be indexed past its end.
void ExpectSame(const std::vector<platform::MeshPtr>& a, const std::vector<platform::MeshPtr>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->vertices(), b[i]->vertices()) << "piece " << i;
    EXPECT_EQ(a[i]->indices(), b[i]->indices()) << "piece " << i;
    EXPECT_EQ(a[i]->subMeshes(), b[i]->subMeshes()) << "piece " << i;
    EXPECT_EQ(a[i]->bounds(), b[i]->bounds()) << "piece " << i;
  }
}

// Two triangles over the diagonal 0-2, facing +z. The four vertices are shared, so a quad is
// connected through its indices alone.
platform::Mesh Quad(Vec3 o, float size = 1.0f) {
  return MakeMesh({V(o), V(o + Vec3(size, 0, 0)), V(o + Vec3(size, size, 0)), V(o + Vec3(0, size, 0))}, {{0, 1, 2, 0, 2, 3}});
}

// Several meshes into one, sub-mesh lists side by side.
platform::Mesh Join(const std::vector<platform::Mesh>& parts) {
  std::vector<platform::Vertex> v;
  size_t S = 0;
  for (const auto& p : parts) S = std::max(S, static_cast<size_t>(p.subMeshCount()));
  std::vector<std::vector<uint32_t>> lists(S);
  for (const auto& p : parts) {
    // Offset of this part's vertices in the joined list: corner 2 of a second quad becomes 4 + 2 =
    // 6. Nothing is merged, so parts can connect only by position.
    const uint32_t base = static_cast<uint32_t>(v.size());
    v.insert(v.end(), p.vertices().begin(), p.vertices().end());
    for (int s = 0; s < p.subMeshCount(); ++s)
      for (uint32_t i : p.subMeshIndices(s)) lists[static_cast<size_t>(s)].push_back(base + i);
  }
  return MakeMesh(v, lists);
}

}  // namespace

TEST(MeshUtils, LayoutIsTheMeshVertexImage) {
  EXPECT_EQ(MeshUtils::layout[0].attribute, VertexAttributeDescriptor::Attribute::Position);
  EXPECT_EQ(MeshUtils::layout[1].offset, 12);
  EXPECT_EQ(MeshUtils::layout[2].offset, 24);
  EXPECT_EQ(MeshUtils::layout[2].stream, 0);
}

TEST(MeshUtils, EdgeCasesTable) {
  struct Row {
    const char* name;
    platform::Mesh mesh;
    size_t pieces;
  };
  const Row rows[] = {
      {"no vertices", platform::Mesh(), 0},
      {"one connected quad", Quad({0, 0, 0}), 1},
      {"two quads sharing a corner within 1e-5", Join({Quad({0, 0, 0}), Quad({1.000005f, 1, 0})}), 1},
      {"two quads exactly 1e-5 apart on one axis", Join({Quad({0, 0, 0}), Quad({1.00001f, 0, 0})}), 2},
      {"two quads apart", Join({Quad({0, 0, 0}), Quad({3, 0, 0})}), 2},
      {"a closed UV sphere with seams and poles", UvSphere(8, 6), 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto pieces = MeshUtils::FindDisconnectedMeshes(r.mesh);
    EXPECT_EQ(pieces.size(), r.pieces);
    ExpectSame(pieces, DirectFindDisconnectedMeshes(r.mesh, false));
  }
}

TEST(MeshUtils, ExactlyOneE5ApartReallyIsApart) {
  // (1.00001 - 1)^2 in floats is not below the bound: check the premise of the table row.
  const float d = 1.00001f - 1.0f;
  // 1.00001f is 84 float steps of 2^-23 above 1, so d is about 1.00136e-5 and d * d about
  // 1.0027e-10, just over the bound.
  EXPECT_GE(d * d, 9.9999994e-11f);
}

TEST(MeshUtils, AllOnePieceKeepsTrianglesInQueueOrder) {
  // The faces share no indices, so a single piece results only if the coincident corners link
  // them.
  const platform::Mesh m = Cube();
  const auto pieces = MeshUtils::FindDisconnectedMeshes(m);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->vertexCount(), 24);
  EXPECT_EQ(pieces[0]->indices().size(), 36u);
  EXPECT_NEAR(Volume(*pieces[0]), 1.0, 1e-6);  // winding unchanged
  EXPECT_EQ(pieces[0]->vertices()[0], m.vertices()[0]);  // vertex 0 leaves the queue first
}

TEST(MeshUtils, UnusedVerticesJoinAPieceOrAreNotReturned) {
  std::vector<platform::Vertex> v = {V({5, 5, 5}),                                 // 0: unused, alone
                                     V({0, 0, 0}), V({1, 0, 0}), V({0, 1, 0}),     // 1-3: a triangle
                                     V({1.000001f, 0, 0})};                        // 4: unused, on vertex 2
  // In the direct form the queue runs 1, 2, 4, 3, because vertex 4 is queued right behind its
  // partner 2. The triangle is thus renumbered to (0, 1, 3).
  const platform::Mesh m = MakeMesh(v, {{1, 2, 3}});
  const auto pieces = MeshUtils::FindDisconnectedMeshes(m);
  ASSERT_EQ(pieces.size(), 1u);  // the reference algorithm returns a first piece of vertex 0 alone as well
  EXPECT_EQ(pieces[0]->vertexCount(), 4);  // vertex 4 joined the triangle's piece
  EXPECT_EQ(pieces[0]->subMeshCount(), 1);
  const auto parts = DirectFindDisconnectedMeshes(m, true);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->vertexCount(), 1);
  EXPECT_TRUE(parts[0]->indices().empty());
  ExpectSame(pieces, DirectFindDisconnectedMeshes(m, false));
}

TEST(MeshUtils, SubMeshesStayAndEmptyOnesStayEmpty) {
  // Sub-mesh 0 empty, sub-mesh 1 a quad, sub-mesh 2 a second, separate quad.
  const platform::Mesh a = Quad({0, 0, 0}), b = Quad({5, 0, 0});
  std::vector<platform::Vertex> v(a.vertices());
  v.insert(v.end(), b.vertices().begin(), b.vertices().end());
  const platform::Mesh m = MakeMesh(v, {{}, {0, 1, 2, 0, 2, 3}, {4, 5, 6, 4, 6, 7}});
  const auto pieces = MeshUtils::FindDisconnectedMeshes(m);
  ASSERT_EQ(pieces.size(), 2u);
  for (const auto& p : pieces) ASSERT_EQ(p->subMeshCount(), 3);
  // Pairs are the start and the count within the piece's own index list, so the second quad starts
  // at 0 again in its piece.
  EXPECT_EQ(pieces[0]->subMeshes()[0], (platform::SubMesh{0, 0}));
  EXPECT_EQ(pieces[0]->subMeshes()[1], (platform::SubMesh{0, 6}));
  EXPECT_EQ(pieces[0]->subMeshes()[2], (platform::SubMesh{6, 0}));  // empty, at the end of the previous
  EXPECT_EQ(pieces[1]->subMeshes()[1], (platform::SubMesh{0, 0}));
  EXPECT_EQ(pieces[1]->subMeshes()[2], (platform::SubMesh{0, 6}));
  ExpectSame(pieces, DirectFindDisconnectedMeshes(m, false));
}

TEST(MeshUtils, DuplicateVertexInATriangleTakesItOnce) {
  // Vertex 0 lists the first triangle twice. Without the visited check on triangles, that triangle
  // would be emitted again and the index count would exceed 6.
  const platform::Mesh m = MakeMesh({V({0, 0, 0}), V({1, 0, 0}), V({0, 1, 0})}, {{0, 0, 1, 1, 2, 0}});
  const auto pieces = MeshUtils::FindDisconnectedMeshes(m);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->indices().size(), 6u);
  ExpectSame(pieces, DirectFindDisconnectedMeshes(m, false));
}

TEST(MeshUtils, USlicedAcrossBothArmsGivesTwoTipsAndABase) {
  const platform::Mesh u = UShape();
  FragmentData f(u), top(0, 0), bottom(0, 0);
  // The arms span y from -0.25 to 0.5 and the base lies below, so a plane at y = 0.2 cuts only the
  // arms. It also falls between the grid planes 0 and 0.25, clear of all vertices.
  MeshSlicer::Slice(f, {0, 1, 0}, {0, 0.2f, 0}, {1, 1}, {0, 0}, top, bottom);
  const auto tips = MeshUtils::FindDisconnectedMeshes(*top.ToMesh());
  const auto base = MeshUtils::FindDisconnectedMeshes(*bottom.ToMesh());
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(base.size(), 1u);
  for (const auto& t : tips) {
    EXPECT_TRUE(Closedness(*t).closed());
    EXPECT_GT(Volume(*t), 0.0);
  }
  EXPECT_NEAR(Volume(*tips[0]) + Volume(*tips[1]) + Volume(*base[0]), Volume(u), 1e-6);
  ExpectSame(tips, DirectFindDisconnectedMeshes(*top.ToMesh(), false));
}

TEST(MeshUtils, SameAsTheDirectFormOnRandomMeshesWithCoincidentClusters) {
  std::mt19937 rng(4);
  for (int round = 0; round < 60; ++round) {
    const int clusters = 1 + static_cast<int>(rng() % 30);
    // Two jittered vertices of one cluster can differ by up to 2.4e-5 per axis, so clusters hold
    // pairs on both sides of the 1e-5 limit.
    std::uniform_real_distribution<float> c(-1, 1), j(-1.2e-5f, 1.2e-5f);
    std::vector<Vec3> centres;
    for (int k = 0; k < clusters; ++k) centres.emplace_back(c(rng), c(rng), c(rng));
    if (round % 4 == 0) {
      for (auto& x : centres) x = Vec3(std::round(x.x * 4e4f) / 4e4f, std::round(x.y * 4e4f) / 4e4f, x.z);
    }
    const int count = 3 + static_cast<int>(rng() % 200);
    std::vector<platform::Vertex> v;
    for (int i = 0; i < count; ++i) {
      const Vec3 p = centres[rng() % centres.size()] + ((rng() % 3) ? Vec3(j(rng), j(rng), j(rng)) : Vec3());
      // The normal carries the vertex's index, making every vertex distinct. A mix-up between
      // vertices at the same position then shows in the comparison.
      v.push_back(V(p, Vec3(static_cast<float>(i), 0, 0)));
    }
    const int S = 1 + static_cast<int>(rng() % 3);
    std::vector<std::vector<uint32_t>> lists(static_cast<size_t>(S));
    // Can be 0, in which case no vertex is used and both sides must return no pieces.
    const int T = static_cast<int>(rng() % static_cast<unsigned>(count));
    for (int t = 0; t < T; ++t) {
      auto& l = lists[rng() % lists.size()];
      // Corners are drawn independently, so triangles with repeated vertices and vertices without
      // triangles both occur.
      for (int k = 0; k < 3; ++k) l.push_back(static_cast<uint32_t>(rng() % static_cast<unsigned>(count)));
    }
    const platform::Mesh m = MakeMesh(v, lists);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSame(MeshUtils::FindDisconnectedMeshes(m), DirectFindDisconnectedMeshes(m, false));
  }
}

TEST(MeshUtils, CoincidentListsEqualTheAllPairsLists) {
  std::mt19937 rng(6);
  std::uniform_real_distribution<float> c(-2, 2), j(-1e-5f, 1e-5f);
  for (int round = 0; round < 20; ++round) {
    std::vector<Vec3> p;
    // About half the points are offsets of an earlier point, which may itself be an offset. This
    // builds chains where A is near B and B near C, but A not near C. The i > 0 test also keeps
    // the modulo from dividing by zero while p is empty.
    for (int i = 0; i < 300; ++i) p.push_back((i > 0 && rng() % 2) ? p[rng() % p.size()] + Vec3(j(rng), j(rng), j(rng)) : Vec3(c(rng), c(rng), c(rng)));
    const auto lists = MeshUtils::FindCoincidentVertices(p);
    for (size_t i = 0; i < p.size(); ++i) {
      // Direct partners only, in ascending order and without the point itself; chains are not
      // followed.
      std::vector<int> want;
      for (size_t k = 0; k < p.size(); ++k) {
        if (k == i) continue;
        const float dx = p[i].x - p[k].x, dy = p[i].y - p[k].y, dz = p[i].z - p[k].z;
        if ((dx * dx + dy * dy) + dz * dz < 9.9999994e-11f) want.push_back(static_cast<int>(k));
      }
      // Entries of point i lie in the half-open range from first[i] to first[i + 1], so first
      // needs one element more than there are points: the last point, 299, reads first[300].
      const std::vector<int> got(lists.entries.begin() + lists.first[i], lists.entries.begin() + lists.first[i + 1]);
      EXPECT_EQ(got, want);
    }
  }
}
