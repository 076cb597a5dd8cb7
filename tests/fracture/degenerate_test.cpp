// Degenerate inputs for the sanitizer build: none may crash, hang or break an invariant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/fragment/mesh_slicer.h"
#include "fracture/utilities/fracture_log.h"
#include "fracture/utilities/mesh_utils.h"
#include "test_meshes.h"

using namespace fracture_test;

namespace {

void Quiet(std::string_view) {}

// Scope guard for the process-wide warning sink. The destructor also runs when a fatal ASSERT
// returns early from the test body, so a failing test can't leave the sink muted for the tests
// after it.
struct QuietLog {
  QuietLog() { FractureLog::SetWarningSink(&Quiet); }
  ~QuietLog() { FractureLog::SetWarningSink(nullptr); }
};

// Slices, slices the halves again, turns everything into meshes and splits those into pieces,
// checking the invariants of every result.
void Exercise(const platform::Mesh& mesh, Vec3 n, Vec3 o, std::mt19937& rng) {
  FragmentData parent(mesh);
  FragmentData top(0, 0), bottom(0, 0);
  MeshSlicer::Slice(parent, n, o, {1, 1}, {0, 0}, top, bottom);
  // A fatal assertion in this void helper leaves only Exercise. The calling test carries on with
  // its next plane, so one run can report several failing combinations.
  ASSERT_TRUE(IndicesValid(top));
  ASSERT_TRUE(IndicesValid(bottom));
  std::uniform_real_distribution<float> d(-1, 1);
  for (FragmentData* half : {&top, &bottom}) {
    // Bounds must be computed before Bounds.center is read as the cut point below. A half that
    // came out empty goes through the same steps on purpose.
    half->CalculateBounds();
    FragmentData t2(0, 0), b2(0, 0);
    // The random normal is passed without being normalised.
    MeshSlicer::Slice(*half, Vec3(d(rng), d(rng), d(rng)), half->Bounds.center, {1, 1}, {0, 0}, t2, b2);
    ASSERT_TRUE(IndicesValid(t2));
    ASSERT_TRUE(IndicesValid(b2));
    // The half is converted along with its two quarters, so one call checks up to six fragments.
    for (FragmentData* f : {half, &t2, &b2}) {
      auto m = f->ToMesh();
      // Two submeshes are required even when a fragment has no triangles.
      ASSERT_EQ(m->subMeshCount(), 2);
      // triangleCount() is compared with the index count, so it counts indices: one triangle gives
      // 3.
      ASSERT_EQ(m->indices().size(), static_cast<size_t>(f->triangleCount()));
      for (const auto& piece : MeshUtils::FindDisconnectedMeshes(*m)) {
        ASSERT_EQ(piece->subMeshCount(), 2);
        // An empty mesh may yield no pieces, but a piece that is returned must have triangles.
        ASSERT_FALSE(piece->indices().empty());
        for (uint32_t i : piece->indices()) ASSERT_LT(i, static_cast<uint32_t>(piece->vertexCount()));
      }
    }
  }
}

// Every triangle of a mesh twice: non-manifold, coincident faces.
platform::Mesh Join2(const platform::Mesh& m) {
  std::vector<uint32_t> idx(m.indices().begin(), m.indices().end());
  // The copies reuse the same vertices: {0, 1, 2} becomes {0, 1, 2, 0, 1, 2}, so an edge shared by
  // two triangles is now shared by four.
  idx.insert(idx.end(), m.indices().begin(), m.indices().end());
  return MakeMesh(m.vertices(), {idx});
}

}  // namespace

// Runs each mesh against each plane. All combinations draw from one generator, so adding or
// reordering rows changes the random second cuts of the rows that follow.
TEST(Degenerate, MeshesAndPlanesTable) {
  QuietLog quiet;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<platform::Vertex> line = {V({0, 0, 0}), V({1, 0, 0}), V({2, 0, 0}), V({3, 0, 0})};
  std::vector<platform::Vertex> same = {V({1, 1, 1}), V({1, 1, 1}), V({1, 1, 1})};
  const platform::Mesh cube = Cube();
  // Drops the last six indices, which are two triangles or one quad face, and leaves a hole with a
  // boundary.
  const std::vector<uint32_t> openCube(cube.indices().begin(), cube.indices().end() - 6);
  struct Row {
    const char* name;
    platform::Mesh mesh;
  };
  const Row meshes[] = {
      {"empty", platform::Mesh()},
      {"vertices, no triangles", MakeMesh(line, {{}})},
      {"collinear triangles", MakeMesh(line, {{0, 1, 2, 1, 2, 3, 0, 3, 1}})},
      {"one point three times", MakeMesh(same, {{0, 1, 2, 2, 1, 0}})},
      {"repeated index", MakeMesh(line, {{0, 0, 1, 1, 1, 1, 2, 3, 3}})},
      {"open mesh: a single quad", MakeMesh({V({0, 0, 0}), V({1, 0, 0}), V({1, 1, 0}), V({0, 1, 0})}, {{0, 1, 2, 0, 2, 3}})},
      {"open mesh: a cube without its top", MakeMesh(cube.vertices(), {openCube})},
      {"duplicated cube (every triangle twice)", Join2(Cube())},
      {"NaN vertex", MakeMesh({V({0, 0, 0}), V({1, 0, 0}), V({nan, 1, 0}), V({0, 1, 0})}, {{0, 1, 2, 0, 2, 3, 0, 1, 3}})},
      {"infinite vertex", MakeMesh({V({0, 0, 0}), V({1, 0, 0}), V({inf, 1, 0}), V({0, 1, -inf})}, {{0, 1, 2, 0, 2, 3, 1, 3, 2}})},
      {"huge coordinates", MakeMesh({V({3e38f, 0, 0}), V({-3e38f, 0, 0}), V({0, 3e38f, 0}), V({0, 0, 3e38f})}, {{0, 1, 2, 0, 2, 3, 1, 3, 2, 0, 3, 1}})},
      {"tiny cube", Cube({0, 0, 0}, 3e-6f)},
      {"cube", Cube()},
      {"uv sphere", UvSphere(12, 8)},
      {"torus", Torus(12, 8)},
      {"u-shape", UShape()},
  };
  // Each entry is a plane normal followed by a point on the plane.
  const Vec3 planes[][2] = {
      {{0, 1, 0}, {0, 0, 0}},        {{0, 1, 0}, {0, 0.5f, 0}},  // through a face
      {{1, 1, 1}, {0.5f, 0.5f, 0.5f}},                            // through a corner
      {{0, 1, 0}, {0, 10, 0}},                                     // missing
      {{0, 0, 0}, {0, 0, 0}},        {{0, 1e-7f, 0}, {0, 0, 0}},   // zero and tiny normals
      {{nan, 1, 0}, {0, 0, 0}},      {{0, 1, 0}, {nan, 0, 0}},     // not numbers
      {{inf, 1, 0}, {0, 0, 0}},      {{0.3f, -0.8f, 0.5f}, {0.1f, 0.05f, -0.2f}},
      {{0, 0, 1}, {0, 0, 0.15f}},                                  // tangent to the torus
  };
  std::mt19937 rng(9);
  for (const Row& m : meshes) {
    for (const auto& pl : planes) {
      // Exercise's assertions report their own line, so the trace is what tells which mesh and
      // normal failed.
      SCOPED_TRACE(std::string(m.name) + ", normal (" + std::to_string(pl[0].x) + ", " + std::to_string(pl[0].y) + ", " +
                   std::to_string(pl[0].z) + ")");
      Exercise(m.mesh, pl[0], pl[1], rng);
    }
    // And planes through each vertex (the first 20).
    for (size_t i = 0; i < std::min<size_t>(20, m.mesh.vertices().size()); ++i) {
      // The plane passes exactly through a mesh vertex, the borderline case for deciding sides.
      // For the NaN and infinite meshes the plane origin itself becomes non-finite.
      Exercise(m.mesh, {0.2f, 1, -0.4f}, m.mesh.vertices()[i].position, rng);
      Exercise(m.mesh, {0, 0, 1}, m.mesh.vertices()[i].position, rng);
    }
  }
}

TEST(Degenerate, TriangleSoupByRandomPlanes) {
  QuietLog quiet;
  std::mt19937 rng(31);
  for (int round = 0; round < 40; ++round) {
    // Random triangles among points of a coarse lattice: duplicates, collinear points, slivers,
    // non-manifold edges.
    std::vector<platform::Vertex> v;
    const int n = 4 + static_cast<int>(rng() % 40);
    // Quarter steps are exact in float, so equal positions match bit for bit. There are only 4 * 4
    // * 3 = 48 distinct positions for up to 43 points, which makes duplicates common.
    for (int i = 0; i < n; ++i) v.push_back(V({static_cast<float>(rng() % 4) * 0.25f, static_cast<float>(rng() % 4) * 0.25f, static_cast<float>(rng() % 3) * 0.25f}));
    std::vector<uint32_t> a, b;
    for (int t = 0; t < n * 2; ++t) {
      // About three in four triangles go to the first submesh and the rest to the second, which
      // may stay empty.
      auto& l = (rng() % 4) ? a : b;
      // Nothing stops an index from repeating within a triangle, so zero-area triangles occur too.
      for (int k = 0; k < 3; ++k) l.push_back(static_cast<uint32_t>(rng() % static_cast<unsigned>(n)));
    }
    const platform::Mesh m = MakeMesh(v, {a, b});
    std::uniform_real_distribution<float> d(-1, 1);
    for (int k = 0; k < 5; ++k) {
      // Odd k puts the plane through a vertex. Even k takes a random point within 0.5 of the
      // origin on each axis.
      const Vec3 o = (k % 2) ? v[rng() % v.size()].position : Vec3(d(rng), d(rng), d(rng)) * 0.5f;
      // The last cut is parallel to the lattice's z layers.
      const Vec3 nrm = (k == 4) ? Vec3(0, 0, 1) : Vec3(d(rng), d(rng), d(rng));
      Exercise(m, nrm, o, rng);
    }
  }
}

TEST(Degenerate, RepeatedFractureOfSmallPieces) {
  // Fragments of fragments until they are tiny: cut points come within 1e-5 of each other and
  // weld, outlines lose points, slivers appear.
  QuietLog quiet;
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> d(-1, 1);
  // A size of 1e-3 halved seven times is about 7.8e-6, already below the 1e-5 weld distance, so 40
  // rounds leave ample room to reach it.
  FragmentData piece(Cube({0, 0, 0}, 1e-3f));
  for (int k = 0; k < 40; ++k) {
    // piece is replaced every round, so its bounds are recomputed before the centre is used.
    piece.CalculateBounds();
    FragmentData top(0, 0), bottom(0, 0);
    MeshSlicer::Slice(piece, Vec3(d(rng), d(rng), d(rng)), piece.Bounds.center, {1, 1}, {0, 0}, top, bottom);
    ASSERT_TRUE(IndicesValid(top));
    ASSERT_TRUE(IndicesValid(bottom));
    // Keeps the half with more triangles, top on a tie. If that count is zero, both halves are
    // empty and the loop can stop.
    piece = std::move(top.triangleCount() >= bottom.triangleCount() ? top : bottom);
    if (piece.triangleCount() == 0) break;
  }
  SUCCEED();
}

TEST(Degenerate, ConstrainedTriangulatorOnCoincidentAndCollinearCutPoints) {
  QuietLog quiet;
  std::mt19937 rng(23);
  for (int round = 0; round < 100; ++round) {
    std::vector<MeshVertex> p;
    const int n = 3 + static_cast<int>(rng() % 25);
    for (int i = 0; i < n; ++i) {
      switch (rng() % 4) {
        case 0: p.emplace_back(Vec3(static_cast<float>(i), 0, 0)); break;                     // on one line
        // Lies 3e-6 from the previous point, under the 1e-5 weld distance. The first point has no
        // predecessor and falls back to a default Vec3.
        case 1: p.emplace_back(p.empty() ? Vec3() : p.back().position + Vec3(3e-6f, 0, 0)); break;  // coincident
        default: p.emplace_back(Vec3(static_cast<float>(rng() % 7), static_cast<float>(rng() % 7), 0)); break;
      }
    }
    std::vector<EdgeConstraint> c;
    // Closes the points into one ring: for n = 3 the edges are 0-1, 1-2 and 2-0. As positions are
    // random, the ring may cross itself.
    for (int i = 0; i < n; ++i) c.emplace_back(i, (i + 1) % n);
    // All points have z = 0, so both normals fit their plane. Alternating the sign covers both
    // orientations.
    ConstrainedTriangulator t(p, c, {0, 0, (round % 2) ? 1.0f : -1.0f});
    const auto tris = t.Triangulate();
    // An empty result passes; only whole triangles are required.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (int i : tris) {
      ASSERT_GE(i, 0);
      // The bound is the input count n, so triangles may refer only to the caller's points, not to
      // any helper points the triangulator adds.
      ASSERT_LT(i, n);
    }
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(std::isfinite(t.points[static_cast<size_t>(i)].coords.x));
      ASSERT_TRUE(std::isfinite(t.points[static_cast<size_t>(i)].coords.y));
    }
  }
}

TEST(Degenerate, BadIndicesAreReportedNotUndefined) {
  FragmentData f(0, 0);
  f.Vertices = {MeshVertex(Vec3(0, 0, 0)), MeshVertex(Vec3(1, 0, 0)), MeshVertex(Vec3(0, 1, 0))};
  f.IndexMap.assign(3, 0);
  // Only 0 to 2 are valid for three vertices, so 7 must surface as std::out_of_range from Slice
  // instead of an unchecked read.
  f.Triangles[0] = {0, 1, 7};
  FragmentData top(0, 0), bottom(0, 0);
  EXPECT_THROW(MeshSlicer::Slice(f, {0, 1, 0}, {0, 0.5f, 0}, {1, 1}, {0, 0}, top, bottom), std::out_of_range);
}
