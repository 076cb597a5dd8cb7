// Fragment mesh data and mesh vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "fracture/fragment/fragment_data.h"
#include "test_meshes.h"

using namespace fracture_test;

// ---- MeshVertex ----------------------------------------------------------------------------

TEST(MeshVertex, IsThePlatformVertexImage) {
  const MeshVertex v({1, 2, 3}, {4, 5, 6}, {7, 8});
  const platform::Vertex p = static_cast<platform::Vertex>(v);
  EXPECT_EQ(p.position, Vec3(1, 2, 3));
  EXPECT_EQ(p.normal, Vec3(4, 5, 6));
  EXPECT_EQ(p.uv, Vec2(7, 8));
  // Comparing raw bytes also pins the order and offsets of the fields, which the value checks
  // above would not notice. Normal and uv default to zero when only a position is given.
  EXPECT_EQ(std::memcmp(&v, &p, sizeof v), 0);
  const MeshVertex q(Vec3(1, 2, 3));
  EXPECT_EQ(q.normal, Vec3::zero());
  EXPECT_EQ(q.uv, Vec2::zero());
}

TEST(MeshVertex, EqualityTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* name;
    MeshVertex a, b;
    bool equal;
  };
  // nextafter gives the closest float above 3, the smallest difference that z can show there, so
  // any tolerance at all would turn that row equal.
  const Row rows[] = {
      {"normal and uv ignored", MeshVertex({1, 2, 3}, {0, 1, 0}, {0, 0}), MeshVertex({1, 2, 3}, {1, 0, 0}, {1, 1}), true},
      {"+0 equals -0", MeshVertex(Vec3(0, 0, 0)), MeshVertex(Vec3(-0.0f, 0, 0)), true},
      {"exact, no tolerance", MeshVertex(Vec3(1, 2, 3)), MeshVertex(Vec3(1, 2, std::nextafter(3.0f, 4.0f))), false},
      {"NaN never equals", MeshVertex(Vec3(nan, 0, 0)), MeshVertex(Vec3(nan, 0, 0)), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.a != r.b, !r.equal);
    EXPECT_EQ(r.a.Equals(r.b), r.equal);
    // Equal vertices must hash alike or a hash container would miss them. The -0 row matters here,
    // because its bits differ from those of +0.
    if (r.equal) {
      EXPECT_EQ(r.a.GetHashCode(), r.b.GetHashCode());
    }
  }
  EXPECT_FALSE(MeshVertex(Vec3(1, 2, 3)).Equals(Vec3(1, 2, 3)));  // another kind
}

TEST(MeshVertex, HashTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    Vec3 p;
    int32_t hash;
  };
  // The hash is bits(x) ^ (bits(y) << 2) ^ (bits(z) >> 2) in 32 bits. For (1, 2, 3), 2 is
  // 0x40000000 and its one set bit is shifted out, leaving 0, while 3 is 0x40400000 and becomes
  // 0x10100000. The bits of -0 are 0x80000000, so it has to be hashed as +0 for the last row to
  // give 0.
  const Row rows[] = {
      {{0, 0, 0}, 0},
      {{1, 0, 0}, 0x3F800000},
      {{0, 1, 0}, static_cast<int32_t>(0xFE000000u)},   // 0x3F800000 << 2, wrapped
      {{0, 0, 1}, 0x0FE00000},                          // 0x3F800000 >> 2
      {{0, 0, -1}, static_cast<int32_t>(0xEFE00000u)},  // arithmetic shift of 0xBF800000
      {{1, 2, 3}, 0x3F800000 ^ 0 ^ 0x10100000},
      {{nan, 0, 0}, 0x7F800000},                        // NaN hashes as +infinity
      {{-0.0f, -0.0f, -0.0f}, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(MeshVertex(r.p).GetHashCode(), r.hash) << r.p.x << "," << r.p.y << "," << r.p.z;
}

TEST(MeshVertex, TextForm) {
  EXPECT_EQ(MeshVertex({1, 2, 3}, {0, 1, 0}, {0.5f, 0.25f}).ToString(),
            "Position = (1.00, 2.00, 3.00), Normal = (0.00, 1.00, 0.00), UV = (0.50, 0.25)");
}

// ---- FragmentData --------------------------------------------------------------------------

TEST(FragmentData, CountsConstructor) {
  FragmentData f(25, 47);
  // The vertex and triangle lists are only reserved, hence the capacity checks with >=, as a
  // reserve may give more than asked. IndexMap is really filled, with one zero per source vertex,
  // because AddMappedVertex writes to it by index instead of appending.
  EXPECT_TRUE(f.Vertices.empty());
  EXPECT_GE(f.Vertices.capacity(), 25u);
  EXPECT_GE(f.CutVertices.capacity(), 2u);
  EXPECT_GE(f.Triangles[0].capacity(), 47u);
  EXPECT_GE(f.Triangles[1].capacity(), 4u);
  EXPECT_EQ(f.IndexMap, std::vector<int32_t>(25, 0));
  EXPECT_TRUE(f.Constraints.empty());
  EXPECT_EQ(f.Bounds.center, Vec3::zero());
  EXPECT_EQ(f.Bounds.extents, Vec3::zero());
}

TEST(FragmentData, ReadsOneSubMeshAndToMeshStillMakesTwo) {
  const platform::Mesh cube = Cube();
  FragmentData f(cube);
  EXPECT_EQ(f.Vertices.size(), 24u);
  EXPECT_EQ(f.triangleCount(), 36);
  EXPECT_TRUE(f.Triangles[1].empty());
  EXPECT_EQ(f.IndexMap.size(), 24u);
  // The mesh constructor leaves Bounds ready; no CalculateBounds call is needed first.
  EXPECT_EQ(f.Bounds.center, Vec3::zero());
  EXPECT_EQ(f.Bounds.extents, Vec3(0.5f, 0.5f, 0.5f));
  auto m = f.ToMesh();
  ASSERT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->subMeshes()[0], (platform::SubMesh{0, 36}));
  // The second sub-mesh is written even when empty and starts where the first ends, at index 36,
  // so the cut faces keep sub-mesh number 1.
  EXPECT_EQ(m->subMeshes()[1], (platform::SubMesh{36, 0}));
  EXPECT_EQ(m->vertexCount(), 24);
  EXPECT_TRUE(m->name.empty());
  for (int i = 0; i < 24; ++i) EXPECT_EQ(m->vertices()[static_cast<size_t>(i)], cube.vertices()[static_cast<size_t>(i)]);
}

TEST(FragmentData, OnlySubMeshesZeroAndOneAreRead) {
  std::vector<platform::Vertex> v = {V({0, 0, 0}), V({1, 0, 0}), V({0, 1, 0}), V({0, 0, 1})};
  // The third list holds six indices that reach neither triangle list, so the count below is 3 + 3
  // = 6 and not 12.
  const platform::Mesh m = MakeMesh(v, {{0, 1, 2}, {0, 2, 3}, {1, 2, 3, 0, 1, 3}});
  FragmentData f(m);
  EXPECT_EQ(f.Triangles[0], (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(f.Triangles[1], (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(f.triangleCount(), 6);
}

TEST(FragmentData, TriangleCountCountsIndices) {
  FragmentData f(3, 0);
  for (int k = 0; k < 3; ++k) f.AddTriangle(0, 1, 2, SlicedMeshSubmesh::Default);
  f.AddTriangle(2, 1, 0, SlicedMeshSubmesh::CutFace);
  // Four triangles give 12: the count is of indices over both lists, so it has to be divided by 3
  // to get triangles.
  EXPECT_EQ(f.triangleCount(), 12);
  EXPECT_EQ(f.GetTriangles(1), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_THROW(f.GetTriangles(2), std::out_of_range);
}

TEST(FragmentData, MappedVerticesAndTriangles) {
  FragmentData f(6, 6);
  f.AddMappedVertex(MeshVertex(Vec3(1, 0, 0)), 4);
  f.AddMappedVertex(MeshVertex(Vec3(2, 0, 0)), 1);
  f.AddMappedVertex(MeshVertex(Vec3(3, 0, 0)), 5);
  // IndexMap goes from a source index to the place in Vertices: 4 -> 0, 1 -> 1, 5 -> 2. Slots that
  // were not mapped stay 0, which looks the same as being mapped to vertex 0, so a triangle's
  // three vertices must be mapped before AddMappedTriangle is called. Triangle (5, 4, 1) then
  // becomes (2, 0, 1).
  EXPECT_EQ(f.IndexMap, (std::vector<int32_t>{0, 1, 0, 0, 0, 2}));
  f.AddMappedTriangle(5, 4, 1, SlicedMeshSubmesh::CutFace);
  EXPECT_EQ(f.Triangles[1], (std::vector<int32_t>{2, 0, 1}));
  // Index 6 is one past the six slots. The vertex is appended before the map access throws, so
  // Vertices already holds 4 entries after this failed call.
  EXPECT_THROW(f.AddMappedVertex(MeshVertex(), 6), std::out_of_range);
  EXPECT_THROW(f.AddMappedTriangle(0, 1, 9, SlicedMeshSubmesh::Default), std::out_of_range);
  // A cut-face vertex is stored twice, once in Vertices for the sliced surface and once in
  // CutVertices for the face that closes the cut. vertexCount adds both lists: 5 + 1 = 6.
  f.AddCutFaceVertex({9, 9, 9}, {0, 1, 0}, {1, 1});
  EXPECT_EQ(f.Vertices.size(), 5u);  // 3 mapped (+ 1 failed append) + 1
  EXPECT_EQ(f.CutVertices.size(), 1u);
  EXPECT_EQ(f.vertexCount(), 6);
}

TEST(FragmentData, WeldTable) {
  struct Row {
    const char* name;
    std::vector<Vec3> points;
    std::vector<std::pair<int, int>> constraints;
    std::vector<Vec3> welded;
    std::vector<std::pair<int, int>> renumbered;
  };
  // Each point is compared with the points kept so far, and constraints are renumbered to the kept
  // list. In the first row point 2 joins 0 and point 3 joins 1, so (3, 2) becomes (1, 0). In the
  // last row the third point lies 0.8e-5 from both kept points and joins the earlier one, so (2,
  // 2) becomes (0, 0). Constraints that shrink to equal ends are not removed.
  const Row rows[] = {
      {"closer than 1e-5 become one",
       {{0, 0, 0}, {1, 0, 0}, {5e-6f, 0, 0}, {1, 5e-6f, 0}},
       {{0, 1}, {3, 2}},
       {{0, 0, 0}, {1, 0, 0}},
       {{0, 1}, {1, 0}}},
      {"exactly 1e-5 apart along one axis stay apart", {{0, 0, 0}, {1e-5f, 0, 0}, {0, 0, 1e-5f}}, {}, {{0, 0, 0}, {1e-5f, 0, 0}, {0, 0, 1e-5f}}, {}},
      {"a constraint between coincident points keeps equal ends", {{0, 0, 0}, {0, 9e-6f, 0}, {1, 1, 1}}, {{0, 1}, {1, 2}}, {{0, 0, 0}, {1, 1, 1}}, {{0, 0}, {0, 1}}},
      {"the first match in the kept list wins", {{0, 0, 0}, {1.6e-5f, 0, 0}, {0.8e-5f, 0, 0}}, {{2, 2}}, {{0, 0, 0}, {1.6e-5f, 0, 0}}, {{0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FragmentData f(0, 0);
    for (size_t i = 0; i < r.points.size(); ++i) f.CutVertices.emplace_back(r.points[i], Vec3(static_cast<float>(i), 0, 0), Vec2(static_cast<float>(i), 0));
    for (auto [a, b] : r.constraints) f.Constraints.emplace_back(a, b);
    // The constraints must be in place before the weld, since it is the weld that rewrites their
    // indices.
    f.WeldCutFaceVertices();
    ASSERT_EQ(f.CutVertices.size(), r.welded.size());
    for (size_t i = 0; i < r.welded.size(); ++i) EXPECT_EQ(f.CutVertices[i].position, r.welded[i]);
    ASSERT_EQ(f.Constraints.size(), r.renumbered.size());
    for (size_t i = 0; i < r.renumbered.size(); ++i) {
      EXPECT_EQ(f.Constraints[i].v1, r.renumbered[i].first);
      EXPECT_EQ(f.Constraints[i].v2, r.renumbered[i].second);
    }
  }
}

// Welding does not average: the earlier vertex stays as it is and the later one's normal and uv
// are dropped.
TEST(FragmentData, WeldSurvivorKeepsItsOwnNormalAndUv) {
  FragmentData f(0, 0);
  f.CutVertices.emplace_back(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec2(0.25f, 0.5f));
  f.CutVertices.emplace_back(Vec3(1e-6f, 0, 0), Vec3(1, 0, 0), Vec2(0.75f, 1));
  f.WeldCutFaceVertices();
  ASSERT_EQ(f.CutVertices.size(), 1u);
  EXPECT_EQ(f.CutVertices[0].normal, Vec3(0, 1, 0));
  EXPECT_EQ(f.CutVertices[0].uv, Vec2(0.25f, 0.5f));
}

namespace {
// The reference weld, literally: a linear scan of the kept list for every cut vertex.
void DirectWeld(FragmentData& f) {
  // w is the kept list and map holds, for each old cut vertex, its index in w. Distances are
  // measured to kept vertices, not to dropped ones, so a chain of close points does not collapse
  // into one step by step.
  std::vector<MeshVertex> w;
  std::vector<int> map(f.CutVertices.size());
  for (size_t i = 0; i < f.CutVertices.size(); ++i) {
    const Vec3 p = f.CutVertices[i].position;
    bool found = false;
    for (size_t j = 0; j < w.size(); ++j) {
      const Vec3 q = w[j].position;
      const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
      // This is a squared distance in float. 1e-5f squared rounds to exactly this constant, and
      // the strict < therefore keeps points that are 1e-5 apart along one axis separate. Changing
      // the constant or the grouping of the sum can flip such borderline pairs.
      if ((dx * dx + dy * dy) + dz * dz < 9.9999994e-11f) {
        map[i] = static_cast<int>(j);
        found = true;
        // Stopping at the first hit makes the lowest kept index win, even when a later kept vertex
        // is closer.
        break;
      }
    }
    if (!found) {
      // The size is read before the push, so it is the index the new vertex is about to get.
      map[i] = static_cast<int>(w.size());
      w.push_back(f.CutVertices[i]);
    }
  }
  // Runs after the scan, when map is complete, because a constraint may name any cut vertex.
  for (auto& c : f.Constraints) {
    c.v1 = map[static_cast<size_t>(c.v1)];
    c.v2 = map[static_cast<size_t>(c.v2)];
  }
  f.CutVertices = w;
}
}  // namespace

TEST(FragmentData, WeldEqualsTheDirectScanOnRandomClusters) {
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    const int clusters = 1 + static_cast<int>(rng() % 40);
    // The jitter per axis lies on both sides of the 1e-5 weld distance. Within a cluster some
    // points merge and others do not, so the result depends on the order of the scan.
    const float spread = (round % 3 == 0) ? 2e-5f : (round % 3 == 1 ? 8e-6f : 3e-5f);
    std::uniform_real_distribution<float> centre(-1, 1), jitter(-spread, spread);
    std::vector<Vec3> centres;
    for (int c = 0; c < clusters; ++c) centres.emplace_back(centre(rng), centre(rng), centre(rng));
    // Some clusters straddle cell borders of the hash on purpose: centres on a fine lattice.
    if (round % 4 == 0) {
      // The lattice step is 1 / 4e4 = 2.5e-5 in x and y; z stays random.
      for (auto& c : centres) c = Vec3(std::round(c.x * 4e4f) / 4e4f, std::round(c.y * 4e4f) / 4e4f, c.z);
    }
    FragmentData a(0, 0);
    const int n = 50 + static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) {
      const Vec3 c = centres[rng() % centres.size()];
      const Vec3 p = (rng() % 5 == 0) ? c : c + Vec3(jitter(rng), jitter(rng), jitter(rng));
      // The normal carries the vertex's number, so comparing normals below shows which of several
      // close vertices survived, even where positions are identical. One point in five sits
      // exactly on its centre to produce such duplicates.
      a.CutVertices.emplace_back(p, Vec3(static_cast<float>(i), 0, 0), Vec2(static_cast<float>(i), 0));
    }
    for (int k = 0; k < n; ++k) a.Constraints.emplace_back(static_cast<int>(rng() % static_cast<unsigned>(n)), static_cast<int>(rng() % static_cast<unsigned>(n)));
    // Copied before the weld, which changes the fragment in place.
    FragmentData b = a;
    a.WeldCutFaceVertices();
    DirectWeld(b);
    // Fatal on a mismatch, because the loop below indexes b with a's size.
    ASSERT_EQ(a.CutVertices.size(), b.CutVertices.size()) << "round " << round;
    for (size_t i = 0; i < a.CutVertices.size(); ++i) {
      EXPECT_EQ(a.CutVertices[i].position, b.CutVertices[i].position);
      EXPECT_EQ(a.CutVertices[i].normal, b.CutVertices[i].normal);
    }
    for (size_t i = 0; i < a.Constraints.size(); ++i) {
      EXPECT_EQ(a.Constraints[i].v1, b.Constraints[i].v1);
      EXPECT_EQ(a.Constraints[i].v2, b.Constraints[i].v2);
    }
  }
}

TEST(FragmentData, BoundsOfNoVertices) {
  FragmentData f(0, 0);
  f.CalculateBounds();
  EXPECT_EQ(f.Bounds.center, Vec3::zero());
  const float inf = std::numeric_limits<float>::infinity();
  // The extents of an empty fragment are minus infinity, not zero, so the box cannot be mistaken
  // for that of a single point.
  EXPECT_EQ(f.Bounds.extents, Vec3(-inf, -inf, -inf));
}

TEST(FragmentData, BoundsIgnoreCutVerticesAndNaN) {
  FragmentData f(0, 0);
  f.Vertices.emplace_back(Vec3(0, 0, 0));
  f.Vertices.emplace_back(Vec3(2, 4, std::numeric_limits<float>::quiet_NaN()));
  f.Vertices.emplace_back(Vec3(0, 0, -2));
  f.CutVertices.emplace_back(Vec3(100, 100, 100));
  f.CalculateBounds();
  // NaN is skipped per component: the second vertex still adds x = 2 and y = 4. The ranges are x 0
  // to 2, y 0 to 4 and z -2 to 0, which gives this centre and these extents.
  EXPECT_EQ(f.Bounds.center, Vec3(1, 2, -1));
  EXPECT_EQ(f.Bounds.extents, Vec3(1, 2, 1));
}

TEST(FragmentData, ToMeshListsEveryCutVertex) {
  FragmentData f(3, 3);
  for (int i = 0; i < 3; ++i) f.AddMappedVertex(MeshVertex(Vec3(static_cast<float>(i), 0, 0)), i);
  f.AddTriangle(0, 1, 2, SlicedMeshSubmesh::Default);
  f.CutVertices.emplace_back(Vec3(0, 5, 0));
  f.CutVertices.emplace_back(Vec3(0, 6, 0));  // used by no triangle
  // Index 3 is the first cut vertex, because cut vertices are numbered after the 3 entries of
  // Vertices. Adding to Vertices later would shift that numbering and make the triangle point
  // elsewhere.
  f.AddTriangle(3, 1, 0, SlicedMeshSubmesh::CutFace);
  auto m = f.ToMesh();
  ASSERT_EQ(m->vertexCount(), 5);
  EXPECT_EQ(m->vertices()[4].position, Vec3(0, 6, 0));
  EXPECT_EQ(m->indices(), (std::vector<uint32_t>{0, 1, 2, 3, 1, 0}));
  EXPECT_EQ(m->subMeshes()[1], (platform::SubMesh{3, 3}));
  // The mesh's bounds take in the cut vertices, even the unused one at y = 6, unlike the
  // fragment's CalculateBounds.
  EXPECT_EQ(m->bounds().max(), Vec3(2, 6, 0));  // every vertex counts
  const auto layout = FragmentData::VertexLayout();
  // The normal follows three position floats of 4 bytes each.
  EXPECT_EQ(layout[1].offset, 12);
  EXPECT_EQ(layout[2].dimension, 2);
}
