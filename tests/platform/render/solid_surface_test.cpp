// Which sub-meshes bound an outward solid (their back faces add nothing to a depth map).
#include "platform/render/solid_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/primitive_meshes.h"

namespace platform {
namespace {

std::vector<uint32_t> indicesOf(const Mesh& mesh, int subMesh) {
  const auto span = mesh.subMeshIndices(subMesh);
  return {span.begin(), span.end()};
}

// A copy of `mesh` whose single sub-mesh has these triangles.
Mesh withTriangles(const Mesh& mesh, const std::vector<uint32_t>& indices) {
  Mesh copy = mesh;
  copy.setSubMeshes({indices});
  return copy;
}

TEST(SolidSurface, ClosedPrimitivesAreSolidOpenOnesAreNot) {
  const struct {
    PrimitiveType type;
    bool solid;
  } cases[] = {{PrimitiveType::Cube, true},    {PrimitiveType::Sphere, true}, {PrimitiveType::Capsule, true},
               {PrimitiveType::Cylinder, true}, {PrimitiveType::Plane, false}, {PrimitiveType::Quad, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(primitiveName(c.type));
    EXPECT_EQ(isOutwardSolid(*makePrimitiveMesh(c.type), 0), c.solid);
  }
}

TEST(SolidSurface, AHoleAFlippedTriangleOrInsideOutIsNotSolid) {
  const MeshPtr cube = makePrimitiveMesh(PrimitiveType::Cube);
  std::vector<uint32_t> all = indicesOf(*cube, 0);
  // One triangle gone: a hole.
  EXPECT_FALSE(isOutwardSolid(withTriangles(*cube, {all.begin() + 3, all.end()}), 0));
  // One triangle wound the other way: closed, but not consistently.
  std::vector<uint32_t> flippedOne = all;
  std::swap(flippedOne[1], flippedOne[2]);
  EXPECT_FALSE(isOutwardSolid(withTriangles(*cube, flippedOne), 0));
  // Every triangle wound the other way: the solid faces in.
  std::vector<uint32_t> insideOut = all;
  for (size_t t = 0; t + 2 < insideOut.size(); t += 3) std::swap(insideOut[t + 1], insideOut[t + 2]);
  EXPECT_FALSE(isOutwardSolid(withTriangles(*cube, insideOut), 0));
  // A face drawn twice: its edges are met too often.
  std::vector<uint32_t> doubled = all;
  doubled.insert(doubled.end(), all.begin(), all.begin() + 6);
  EXPECT_FALSE(isOutwardSolid(withTriangles(*cube, doubled), 0));
  // Degenerate triangles (two corners at one place) change nothing.
  std::vector<uint32_t> withDegenerate = all;
  withDegenerate.insert(withDegenerate.end(), {all[0], all[0], all[1]});
  EXPECT_TRUE(isOutwardSolid(withTriangles(*cube, withDegenerate), 0));
  // A corner that is not a number: not judged solid.
  Mesh broken = *cube;
  std::vector<Vertex> vertices = broken.vertices();
  vertices[0].position.x = std::nanf("");
  broken.setVertices(vertices);
  EXPECT_FALSE(isOutwardSolid(broken, 0));
}

TEST(SolidSurface, EachSubMeshIsJudgedAlone) {
  // A cube split in two sub-meshes: neither half closes alone; out-of-range sub-meshes are not solid.
  const MeshPtr cube = makePrimitiveMesh(PrimitiveType::Cube);
  const std::vector<uint32_t> all = indicesOf(*cube, 0);
  Mesh split = *cube;
  split.setSubMeshes({{all.begin(), all.begin() + 18}, {all.begin() + 18, all.end()}});
  EXPECT_FALSE(isOutwardSolid(split, 0));
  EXPECT_FALSE(isOutwardSolid(split, 1));
  EXPECT_FALSE(isOutwardSolid(split, 2));
  EXPECT_FALSE(isOutwardSolid(split, -1));
  Mesh twice = *cube;
  twice.setSubMeshes({all, all});
  EXPECT_TRUE(isOutwardSolid(twice, 0));
  EXPECT_TRUE(isOutwardSolid(twice, 1));
}

}  // namespace
}  // namespace platform
