// Plane slicing of fragments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <string>

#include "fracture/fragment/mesh_slicer.h"
#include "fracture/utilities/math_utils.h"
#include "test_meshes.h"

using namespace fracture_test;

namespace {

const Vec2 kScale(1, 1), kOffset(0, 0);

struct Halves {
  FragmentData top{0, 0}, bottom{0, 0};
};

Halves Cut(const FragmentData& f, Vec3 n, Vec3 o, Vec2 scale = kScale, Vec2 offset = kOffset) {
  Halves h;
  MeshSlicer::Slice(f, n, o, scale, offset, h.top, h.bottom);
  return h;
}

FragmentData OneTriangle(Vec3 a, Vec3 b, Vec3 c) {
  FragmentData f(0, 0);
  f.Vertices = {MeshVertex(a, {0, 0, 1}, {0, 0}), MeshVertex(b, {0, 0, 1}, {1, 0}), MeshVertex(c, {0, 0, 1}, {0, 1})};
  f.IndexMap.assign(3, 0);
  f.Triangles[0] = {0, 1, 2};
  return f;
}

int Triangles(const FragmentData& f, int sub) { return static_cast<int>(f.Triangles[static_cast<size_t>(sub)].size() / 3); }

// The properties every slice of a closed mesh must show.
void ExpectSliceProperties(const FragmentData& parent, const Halves& h, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(IndicesValid(h.top));
  ASSERT_TRUE(IndicesValid(h.bottom));
  const auto ct = Closedness(h.top), cb = Closedness(h.bottom);
  EXPECT_TRUE(ct.closed()) << ct.unmatchedEdges << " unmatched of " << ct.directedEdges << " (top)";
  EXPECT_TRUE(cb.closed()) << cb.unmatchedEdges << " unmatched of " << cb.directedEdges << " (bottom)";
  const double v = Volume(parent), vt = Volume(h.top), vb = Volume(h.bottom);
  EXPECT_NEAR(vt + vb, v, 2e-5 * std::fabs(v) + 1e-9);
  EXPECT_GE(vt, -1e-7);
  EXPECT_GE(vb, -1e-7);
  EXPECT_DOUBLE_EQ(NewCutFaceArea(h.top), NewCutFaceArea(h.bottom));
}

}  // namespace

TEST(MeshSlicer, IsAbovePlaneTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    Vec3 p, n, o;
    bool above;
  };
  const Row rows[] = {
      {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}, true},
      {{0, -1, 0}, {0, 1, 0}, {0, 0, 0}, false},
      {{5, 0, 7}, {0, 1, 0}, {0, 0, 0}, true},    // on the plane: upper
      {{0, -1, 0}, {0, 0, 0}, {0, 0, 0}, true},   // zero normal: everything upper
      {{nan, 0, 0}, {1, 0, 0}, {0, 0, 0}, false},  // not a number: lower
      {{1, 2, 3}, {-2, 1, 0}, {0, 0, 0}, true},   // -2 + 2 = 0
  };
  for (const Row& r : rows) EXPECT_EQ(VectorExtensions::IsAbovePlane(r.p, r.n, r.o), r.above);
}

TEST(MeshSlicer, PlaneMissingTheFragment) {
  const FragmentData cube(Cube());
  Halves h = Cut(cube, {0, 1, 0}, {0, -3, 0});
  EXPECT_EQ(h.top.Vertices.size(), 24u);
  EXPECT_EQ(Triangles(h.top, 0), 12);
  EXPECT_EQ(Triangles(h.top, 1), 0);
  EXPECT_EQ(h.top.Triangles[0], cube.Triangles[0]);  // mapped in order: the same numbers
  EXPECT_TRUE(h.top.CutVertices.empty());
  EXPECT_EQ(h.bottom.vertexCount(), 0);
  EXPECT_EQ(h.bottom.triangleCount(), 0);
  EXPECT_EQ(h.bottom.IndexMap.size(), 24u);
}

TEST(MeshSlicer, ZeroNormalPutsEverythingUpper) {
  const FragmentData cube(Cube());
  Halves h = Cut(cube, {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(h.top.Triangles[0], cube.Triangles[0]);
  EXPECT_EQ(h.top.Vertices.size(), 24u);
  EXPECT_EQ(h.bottom.triangleCount(), 0);
}

TEST(MeshSlicer, TwoVerticesOnThePlaneAndOneLower) {
  const FragmentData f = OneTriangle({0, 0, 0}, {1, 0, 0}, {0, -1, 0});
  Halves h = Cut(f, {0, 1, 0}, {0, 0, 0});
  // The lower vertex is the lone third vertex; both crossing points are the on-plane vertices.
  ASSERT_EQ(h.top.Vertices.size(), 4u);
  EXPECT_EQ(h.top.Vertices[2].position, Vec3(0, 0, 0));
  EXPECT_EQ(h.top.Vertices[3].position, Vec3(1, 0, 0));
  EXPECT_EQ(h.top.Triangles[0], (std::vector<int32_t>{3, 2, 1, 2, 0, 1}));  // two triangles without area
  EXPECT_EQ(h.bottom.Triangles[0], (std::vector<int32_t>{0, 1, 2}));        // the whole triangle
  EXPECT_EQ(h.bottom.Vertices[1].position, Vec3(0, 0, 0));
  EXPECT_EQ(h.bottom.Vertices[2].position, Vec3(1, 0, 0));
  ASSERT_EQ(h.top.Constraints.size(), 1u);
  EXPECT_EQ(h.top.Constraints[0].v1, 0);
  EXPECT_EQ(h.top.Constraints[0].v2, 1);
  ASSERT_EQ(h.bottom.Constraints.size(), 1u);
  EXPECT_EQ(h.bottom.Constraints[0].v1, 1);
  EXPECT_EQ(h.bottom.Constraints[0].v2, 0);
  EXPECT_TRUE(h.top.Triangles[1].empty());  // two cut points: no cut face
}

TEST(MeshSlicer, SplitTableWindingAndEdges) {
  // The six side patterns of one triangle; every piece keeps the triangle's winding.
  struct Row {
    const char* name;
    Vec3 a, b, c;
    int topTriangles, bottomTriangles;
  };
  const Row rows[] = {
      {"upper upper lower", {0, 1, 0}, {1, 1, 0}, {0, -1, 0}, 2, 1},
      {"upper lower upper", {0, 1, 0}, {1, -1, 0}, {0, 2, 0}, 2, 1},
      {"lower upper upper", {0, -1, 0}, {1, 1, 0}, {0, 2, 0}, 2, 1},
      {"upper lower lower", {0, 1, 0}, {1, -1, 0}, {0, -2, 0}, 1, 2},
      {"lower upper lower", {0, -1, 0}, {1, 1, 0}, {0, -2, 0}, 1, 2},
      {"lower lower upper", {0, -1, 0}, {1, -1, 0}, {0, 2, 0}, 1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const FragmentData f = OneTriangle(r.a, r.b, r.c);
    Halves h = Cut(f, {0, 1, 0}, {0, 0, 0});
    EXPECT_EQ(Triangles(h.top, 0), r.topTriangles);
    EXPECT_EQ(Triangles(h.bottom, 0), r.bottomTriangles);
    const Vec3 want = Vec3::cross(r.b - r.a, r.c - r.a);
    for (const FragmentData* half : {&h.top, &h.bottom}) {
      const auto pos = Positions(*half);
      const auto& list = half->Triangles[0];
      for (size_t k = 0; k < list.size(); k += 3) {
        const Vec3 n = Vec3::cross(pos[static_cast<size_t>(list[k + 1])] - pos[static_cast<size_t>(list[k])],
                                   pos[static_cast<size_t>(list[k + 2])] - pos[static_cast<size_t>(list[k])]);
        EXPECT_GE(Vec3::dot(n, want), 0.0f);
      }
      // Each half's edge runs against its adjacent new triangle's edge along the cut.
      ASSERT_EQ(half->Constraints.size(), 1u);
      const int V = static_cast<int>(half->Vertices.size()) - 2;  // x13 and x23 copies: V, V + 1
      const int e1 = V + half->Constraints[0].v1, e2 = V + half->Constraints[0].v2;
      bool reversed = false;
      for (size_t k = 0; k < list.size(); k += 3) {
        for (int e = 0; e < 3; ++e) {
          if (list[k + static_cast<size_t>(e)] == e2 && list[k + static_cast<size_t>((e + 1) % 3)] == e1) reversed = true;
        }
      }
      EXPECT_TRUE(reversed);
    }
    EXPECT_EQ(h.top.Constraints[0].v1, h.bottom.Constraints[0].v2);
    EXPECT_EQ(h.top.Constraints[0].v2, h.bottom.Constraints[0].v1);
  }
}

TEST(MeshSlicer, InterpolatedAttributes) {
  FragmentData f = OneTriangle({0, 1, 0}, {1, 1, 0}, {0, -1, 0});
  f.Vertices[0].normal = Vec3(1, 0, 0);
  f.Vertices[1].normal = Vec3(0, 2, 0);
  f.Vertices[2].normal = Vec3(-1, 0, 0);  // x13's normal interpolates to zero
  f.Vertices[0].uv = Vec2(0, 0);
  f.Vertices[2].uv = Vec2(1, 1);
  Halves h = Cut(f, {0, 1, 0}, {0, 0, 0});
  ASSERT_EQ(h.top.Vertices.size(), 4u);
  EXPECT_EQ(h.top.Vertices[2].position, Vec3(0, 0, 0));
  EXPECT_EQ(h.top.Vertices[2].normal, Vec3::zero());
  EXPECT_EQ(h.top.Vertices[2].uv, Vec2(0.5f, 0.5f));
  const Vec3 n23 = h.top.Vertices[3].normal;  // (0, 2, 0) to (-1, 0, 0), halfway, normalised
  EXPECT_NEAR(n23.magnitude(), 1.0f, 1e-6f);
  EXPECT_EQ(h.top.Vertices[3].position, Vec3(0.5f, 0, 0));
}

TEST(MeshSlicer, ClosedBoxCutFace) {
  const FragmentData cube(Cube());
  const Vec3 n(0, 3, 0);  // not of unit length
  Halves h = Cut(cube, n, {0, 0.1f, 0}, {2, 2}, {0.5f, 0.25f});
  ExpectSliceProperties(cube, h, "box");
  // Every crossing edge belongs to two triangles: the upper half's cut points are welded to half.
  EXPECT_EQ(h.bottom.CutVertices.size(), 2 * h.top.CutVertices.size());
  ASSERT_EQ(h.top.CutVertices.size(), 8u);  // four corners and four face diagonals' crossings
  for (size_t i = 0; i < h.top.CutVertices.size(); ++i) {
    EXPECT_EQ(h.top.CutVertices[i].normal, -n);
    EXPECT_EQ(h.bottom.CutVertices[i].normal, n);
    EXPECT_EQ(h.top.CutVertices[i].uv, h.bottom.CutVertices[i].uv);
    EXPECT_EQ(h.top.CutVertices[i].position, h.bottom.CutVertices[i].position);
  }
  // Cut-face uv: offset + scale * (position in the plane from the face's lower-left corner).
  float umin = 1e9f, umax = -1e9f;
  for (const auto& v : h.top.CutVertices) {
    umin = std::min(umin, v.uv.x);
    umax = std::max(umax, v.uv.x);
  }
  EXPECT_FLOAT_EQ(umin, 0.5f);
  EXPECT_FLOAT_EQ(umax, 0.5f + 2.0f * 1.0f);
  // One triangulation, both halves, opposite winding; outward normals.
  ASSERT_EQ(h.top.Triangles[1].size(), h.bottom.Triangles[1].size());
  const int T = static_cast<int>(h.top.Vertices.size()), B = static_cast<int>(h.bottom.Vertices.size());
  const auto pt = Positions(h.top);
  for (size_t k = 0; k < h.top.Triangles[1].size(); k += 3) {
    EXPECT_EQ(h.top.Triangles[1][k] - T, h.bottom.Triangles[1][k] - B);
    EXPECT_EQ(h.top.Triangles[1][k + 1] - T, h.bottom.Triangles[1][k + 2] - B);
    const Vec3 a = pt[static_cast<size_t>(h.top.Triangles[1][k])], b = pt[static_cast<size_t>(h.top.Triangles[1][k + 1])],
               c = pt[static_cast<size_t>(h.top.Triangles[1][k + 2])];
    EXPECT_LT(Vec3::dot(Vec3::cross(b - a, c - a), n), 0.0f);  // the top's cut face faces down
  }
  EXPECT_NEAR(NewCutFaceArea(h.top), 1.0, 1e-6);
  // The lower half's unwelded entries stay, used by no triangle.
  for (int32_t i : h.bottom.Triangles[1]) EXPECT_LT(i, B + static_cast<int>(h.top.CutVertices.size()));
}

TEST(MeshSlicer, OldCutFacesAreSplitAndStayCutFaces) {
  const FragmentData cube(Cube());
  Halves h = Cut(cube, {0, 1, 0}, {0, 0, 0});
  const FragmentData top = std::move(h.top);
  Halves q = Cut(top, {1, 0, 0}, {0.1f, 0, 0});
  ExpectSliceProperties(top, q, "second cut");
  // Both quarters hold a piece of the first cut face (below the first cut's copies) and their own.
  for (const FragmentData* f : {&q.top, &q.bottom}) {
    int old = 0, fresh = 0;
    for (size_t k = 0; k < f->Triangles[1].size(); k += 3) (f->Triangles[1][k] < static_cast<int>(f->Vertices.size()) ? old : fresh)++;
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0);
  }
}

// Mended fault: a straddling triangle whose crossing the reference intersection refuses through
// rounding (a vertex on the plane giving a parameter just above 1) is split all the same.
TEST(MeshSlicer, StraddlingTriangleIsAlwaysSplit) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> d(-1, 1);
  int found = 0;
  for (int tries = 0; tries < 200000 && found < 20; ++tries) {
    const Vec3 n(d(rng), d(rng), d(rng)), o(d(rng), d(rng), d(rng));
    // The lone upper vertex: a random point moved onto the plane, so that its side sum is 0 or
    // within rounding of it.
    Vec3 p(d(rng), d(rng), d(rng));
    const float side = ((p.x - o.x) * n.x + (p.y - o.y) * n.y) + (p.z - o.z) * n.z;
    p = p - n * (side / n.sqrMagnitude());
    if (!VectorExtensions::IsAbovePlane(p, n, o)) continue;
    const Vec3 a(d(rng), d(rng), d(rng)), b(d(rng), d(rng), d(rng));
    if (VectorExtensions::IsAbovePlane(a, n, o) || VectorExtensions::IsAbovePlane(b, n, o)) continue;
    Vec3 x;
    float s;
    if (MathUtils::LinePlaneIntersection(a, p, n, o, x, s)) continue;  // the reference algorithm keeps this one
    ++found;
    EXPECT_GT(s, 1.0f);  // rounding put the parameter just above 1
    const FragmentData f = OneTriangle(a, b, p);
    Halves h = Cut(f, n, o);
    EXPECT_EQ(Triangles(h.top, 0), 1) << "the reference algorithm drops this triangle from both halves";
    EXPECT_EQ(Triangles(h.bottom, 0), 2);
    ASSERT_EQ(h.top.Constraints.size(), 1u);
    // Parameter clamped to 1: the crossing is a + (p - a) * 1, the vertex up to rounding.
    EXPECT_EQ(h.top.Vertices[1].position, a + (p - a) * 1.0f);
    EXPECT_LT((h.top.Vertices[1].position - p).magnitude(), 1e-6f);
  }
  EXPECT_EQ(found, 20);
}

namespace {

struct NamedMesh {
  const char* name;
  platform::Mesh mesh;
};

std::vector<NamedMesh> ClosedMeshes() {
  return {{"cube", Cube()}, {"uv sphere", UvSphere(24, 16)}, {"torus", Torus(24, 12)}, {"u-shape", UShape()}};
}

Vec3 RandomNormal(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-1, 1);
  Vec3 n;
  do n = Vec3(d(rng), d(rng), d(rng)); while (n.magnitude() < 0.05f);
  return n;
}

}  // namespace

TEST(MeshSlicer, MeshesAreClosedToBeginWith) {
  for (const auto& m : ClosedMeshes()) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(Closedness(m.mesh).closed());
    EXPECT_GT(Volume(m.mesh), 0.0);
  }
  EXPECT_NEAR(Volume(Cube()), 1.0, 1e-6);
  EXPECT_TRUE(Closedness(Icosphere(2)).closed());
  EXPECT_GT(Volume(Icosphere(2)), 0.0);
}

TEST(MeshSlicer, RandomPlanesKeepHalvesClosedAndVolumesWhole) {
  std::mt19937 rng(12345);
  int slices = 0;
  for (const auto& m : ClosedMeshes()) {
    const FragmentData parent(m.mesh);
    const platform::Bounds box = m.mesh.bounds();
    std::uniform_real_distribution<float> u(-0.9f, 0.9f);
    for (int k = 0; k < 40; ++k) {
      const Vec3 origin = box.center + Vec3::scale(box.extents, Vec3(u(rng), u(rng), u(rng)));
      const Vec3 n = RandomNormal(rng);
      Halves h = Cut(parent, n, origin);
      ExpectSliceProperties(parent, h, std::string(m.name) + " plane " + std::to_string(k));
      ++slices;
      // Sliced again, through each half's box centre, as the fragmenter does.
      for (FragmentData* half : {&h.top, &h.bottom}) {
        if (half->triangleCount() == 0) continue;
        half->CalculateBounds();
        Halves q = Cut(*half, RandomNormal(rng), half->Bounds.center);
        ExpectSliceProperties(*half, q, std::string(m.name) + " plane " + std::to_string(k) + ", again");
        ++slices;
      }
    }
  }
  EXPECT_GT(slices, 400);
}

TEST(MeshSlicer, PlanesThroughVerticesKeepHalvesClosed) {
  std::mt19937 rng(777);
  int refusedByReference = 0;
  for (const auto& m : ClosedMeshes()) {
    const FragmentData parent(m.mesh);
    for (int k = 0; k < 30; ++k) {
      const Vec3 origin = parent.Vertices[rng() % parent.Vertices.size()].position;
      // Axis normals only on the flat-faced meshes: through a torus vertex at the top of its ring
      // an axis plane touches the surface along a fold (see ../docs or the report: not mended).
      const bool flat = std::string(m.name) == "cube" || std::string(m.name) == "u-shape";
      const Vec3 n = (flat && k % 3 == 0) ? Vec3(0, 1, 0) : RandomNormal(rng);
      // How many crossings would the reference intersection have refused?
      const auto& tris = parent.Triangles[0];
      for (size_t t = 0; t < tris.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
          const Vec3 a = parent.Vertices[static_cast<size_t>(tris[t + static_cast<size_t>(e)])].position;
          const Vec3 b = parent.Vertices[static_cast<size_t>(tris[t + static_cast<size_t>((e + 1) % 3)])].position;
          const bool sa = VectorExtensions::IsAbovePlane(a, n, origin), sb = VectorExtensions::IsAbovePlane(b, n, origin);
          Vec3 x;
          float s;
          if (sa != sb && !MathUtils::LinePlaneIntersection(sa ? b : a, sa ? a : b, n, origin, x, s)) ++refusedByReference;
        }
      }
      Halves h = Cut(parent, n, origin);
      ExpectSliceProperties(parent, h, std::string(m.name) + " through vertex, plane " + std::to_string(k));
    }
  }
  EXPECT_GT(refusedByReference, 0);
  std::printf("[ through vertices ] crossings the reference intersection refuses: %d (all split here)\n", refusedByReference);
}

TEST(MeshSlicer, FragmenterSequenceOfRandomPlanes) {
  // The fragmenter's loop, geometry only: 15 fragments by random planes through each
  // piece's box centre, normal components uniform in [-1, 1], oldest piece first.
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> d(-1, 1);
  for (const auto& m : ClosedMeshes()) {
    SCOPED_TRACE(m.name);
    std::deque<FragmentData> queue;
    queue.emplace_back(m.mesh);
    while (queue.size() < 15) {
      FragmentData piece = std::move(queue.front());
      queue.pop_front();
      piece.CalculateBounds();
      const Vec3 n(d(rng), d(rng), d(rng));
      Halves h = Cut(piece, n, piece.Bounds.center);
      queue.push_back(std::move(h.top));
      queue.push_back(std::move(h.bottom));
    }
    double volume = 0;
    for (const auto& f : queue) {
      EXPECT_TRUE(Closedness(f).closed());
      volume += Volume(f);
      auto mesh = f.ToMesh();
      EXPECT_EQ(mesh->subMeshCount(), 2);
      EXPECT_EQ(mesh->vertexCount(), f.vertexCount());
    }
    EXPECT_NEAR(volume, Volume(m.mesh), 1e-4 * Volume(m.mesh));
  }
}
