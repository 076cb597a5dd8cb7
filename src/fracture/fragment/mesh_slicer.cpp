/*
 * Cuts a fragment in two by a plane and closes both halves. Slice gives each parent vertex to one
 * half and notes its new number in that half's IndexMap. SplitTriangles then uses the recorded
 * sides to pass whole triangles on or hand crossing ones to SplitTriangle, which adds two crossing
 * points and one outline edge to each half. FillCutFaces finally welds the upper outline,
 * triangulates it once and writes the result to both halves with opposite winding. The steps
 * communicate only through the two halves and the side array, so their order is fixed.
 */
#include "fracture/fragment/mesh_slicer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/math_utils.h"

using platform::Vec2;
using platform::Vec3;

// Both outputs are replaced before the parent's vertices are read, so neither may be the same
// object as meshData.
void MeshSlicer::Slice(const FragmentData& meshData, Vec3 sliceNormal, Vec3 sliceOrigin, Vec2 textureScale,
                       Vec2 textureOffset, FragmentData& topSlice, FragmentData& bottomSlice) {
  const int vertexCount = meshData.vertexCount();
  topSlice = FragmentData(vertexCount, meshData.triangleCount());
  bottomSlice = FragmentData(vertexCount, meshData.triangleCount());
  std::vector<unsigned char> side(static_cast<size_t>(vertexCount));

  // AddMappedVertex for every parent vertex, in order (Vertices, then CutVertices), written out:
  // the parent indices are in range by construction.
  const size_t V = meshData.Vertices.size();
  // These pointers stay valid because IndexMap already has its final size; only Vertices grows
  // below.
  int32_t* topMap = topSlice.IndexMap.data();
  int32_t* bottomMap = bottomSlice.IndexMap.data();
  auto distribute = [&](const std::vector<MeshVertex>& list, size_t base) {
    for (size_t j = 0; j < list.size(); ++j) {
      const MeshVertex& v = list[j];
      // The side is decided once per vertex and stored, so all triangles sharing the vertex agree
      // on it.
      const bool up = VectorExtensions::IsAbovePlane(v.position, sliceNormal, sliceOrigin);
      side[base + j] = up;
      if (up) {
        topMap[base + j] = static_cast<int32_t>(topSlice.Vertices.size());
        topSlice.Vertices.push_back(v);
      } else {
        bottomMap[base + j] = static_cast<int32_t>(bottomSlice.Vertices.size());
        bottomSlice.Vertices.push_back(v);
      }
    }
  };
  distribute(meshData.Vertices, 0);
  // Cut vertices of the parent become ordinary Vertices of a half, which leaves the half's
  // CutVertices for the new cut alone.
  distribute(meshData.CutVertices, V);

  SplitTriangles(meshData, topSlice, bottomSlice, sliceNormal, sliceOrigin, side.data(), SlicedMeshSubmesh::Default);
  SplitTriangles(meshData, topSlice, bottomSlice, sliceNormal, sliceOrigin, side.data(), SlicedMeshSubmesh::CutFace);
  // Has to come last: cut-face indices are offset by Vertices.size(), which both splitting passes
  // can still raise. The normal is negated because the upper half's cut face looks down, away from
  // that half.
  FillCutFaces(topSlice, bottomSlice, -sliceNormal, textureScale, textureOffset);
}

void MeshSlicer::SplitTriangles(const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                                Vec3 sliceNormal, Vec3 sliceOrigin, const unsigned char* side,
                                SlicedMeshSubmesh subMesh) {
  // The parent is only read, so its list is walked in place rather than copied first.
  const std::vector<int32_t>& tris = meshData.Triangles[static_cast<size_t>(subMesh)];
  std::vector<int32_t>& topList = topSlice.Triangles[static_cast<size_t>(subMesh)];
  std::vector<int32_t>& bottomList = bottomSlice.Triangles[static_cast<size_t>(subMesh)];
  const int32_t* topMap = topSlice.IndexMap.data();
  const int32_t* bottomMap = bottomSlice.IndexMap.data();
  // One or two leftover indices are ignored: a list of 8 is read as 6.
  const size_t count = tris.size() - tris.size() % 3;
  const unsigned vertexCount = static_cast<unsigned>(meshData.vertexCount());
  for (size_t i = 0; i < count; i += 3) {
    const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
    // The cast turns a negative index into a huge one, so one comparison rejects both ends of the
    // range before side and the maps are read unchecked.
    if (static_cast<unsigned>(a) >= vertexCount || static_cast<unsigned>(b) >= vertexCount ||
        static_cast<unsigned>(c) >= vertexCount) {
      throw std::out_of_range("MeshSlicer.SplitTriangles: vertex index outside the fragment");
    }
    // One bit per corner, a being the highest: a upper, b lower, c upper gives 4 + 1 = 5. The
    // mixed cases rotate the corners so that the lone one comes third; (c, a, b) is a cyclic shift
    // of (a, b, c), so the winding survives.
    const unsigned sides = (side[a] ? 4u : 0u) | (side[b] ? 2u : 0u) | (side[c] ? 1u : 0u);
    switch (sides) {
      case 7:
        topList.push_back(topMap[a]);
        topList.push_back(topMap[b]);
        topList.push_back(topMap[c]);
        break;
      case 0:
        bottomList.push_back(bottomMap[a]);
        bottomList.push_back(bottomMap[b]);
        bottomList.push_back(bottomMap[c]);
        break;
      case 6:  // upper, upper, lower
        SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        break;
      case 5:  // upper, lower, upper
        SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        break;
      case 3:  // lower, upper, upper
        SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        break;
      case 4:  // upper, lower, lower
        SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        break;
      case 2:  // lower, upper, lower
        SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        break;
      default:  // 1: lower, lower, upper
        SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        break;
    }
  }
}

void MeshSlicer::CrossingPoint(Vec3 a, Vec3 b, Vec3 n, Vec3 o, Vec3& x, float& s) {
  if (MathUtils::LinePlaneIntersection(a, b, n, o, x, s)) return;
  // Mended fault: the reference algorithm drops the whole triangle here, leaving a hole in the surface and an
  // open cut outline. The side test has put a and b on different sides, so the segment does
  // cross the plane: keep the reference ratio, clamped.
  float t = Vec3::dot(n, o - a) / Vec3::dot(n, b - a);
  // The ratio needs no unit normal, as its length cancels: with a 1 above the plane and b 3 below,
  // t is -1 / -4 = 0.25. The negated test also catches NaN, which t < 0 would let through.
  if (!(t >= 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  s = t;
  x = a + (b - a) * t;
}

// The cut separates v3 from the edge v1-v2, leaving a triangle on v3's side and a quad, made of
// two triangles, on the other. v1 and v2 must lie on the same side, since their IndexMap entries
// are read only in the half that received them.
void MeshSlicer::SplitTriangle(int v1_idx, int v2_idx, int v3_idx, Vec3 sliceNormal, Vec3 sliceOrigin,
                               const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                               SlicedMeshSubmesh subMesh, bool v3BelowCutPlane) {
  const MeshVertex& v1 = meshData.VertexAt(v1_idx);
  const MeshVertex& v2 = meshData.VertexAt(v2_idx);
  const MeshVertex& v3 = meshData.VertexAt(v3_idx);

  Vec3 x13, x23;
  float s13, s23;
  CrossingPoint(v1.position, v3.position, sliceNormal, sliceOrigin, x13, s13);
  CrossingPoint(v2.position, v3.position, sliceNormal, sliceOrigin, x23, s23);

  // s13 runs from 0 at v1 to 1 at v3, so 0.25 takes a quarter of v3's values. A blend of two unit
  // normals is generally shorter than 1, hence the normalizing.
  const Vec3 n13 = (v1.normal + (v3.normal - v1.normal) * s13).normalized();
  const Vec2 uv13 = v1.uv + (v3.uv - v1.uv) * s13;
  const Vec3 n23 = (v2.normal + (v3.normal - v2.normal) * s23).normalized();
  const Vec2 uv23 = v2.uv + (v3.uv - v2.uv) * s23;

  // Each call appends to both Vertices, where the surface triangles use the blended normal, and
  // CutVertices, where the cut face later gets its own. The order matters: x13 ends up at size - 2
  // and x23 at size - 1 in all four lists. With 10 Vertices before, T is 12 and the points are 10
  // and 11.
  topSlice.AddCutFaceVertex(x13, n13, uv13);
  topSlice.AddCutFaceVertex(x23, n23, uv23);
  bottomSlice.AddCutFaceVertex(x13, n13, uv13);
  bottomSlice.AddCutFaceVertex(x23, n23, uv23);

  const int T = static_cast<int>(topSlice.Vertices.size());
  const int B = static_cast<int>(bottomSlice.Vertices.size());
  const int Ct = static_cast<int>(topSlice.CutVertices.size());
  const int Cb = static_cast<int>(bottomSlice.CutVertices.size());
  const int32_t* Mt = topSlice.IndexMap.data();
  const int32_t* Mb = bottomSlice.IndexMap.data();

  // Both branches keep the winding v1, v2, v3. Each outline edge runs against the direction in
  // which its half's surface triangle passes the cut, so the edges of one half are directed
  // consistently whichever side v3 is on.
  if (v3BelowCutPlane) {
    topSlice.AddTriangle(T - 1, T - 2, Mt[v2_idx], subMesh);
    topSlice.AddTriangle(T - 2, Mt[v1_idx], Mt[v2_idx], subMesh);
    bottomSlice.AddTriangle(Mb[v3_idx], B - 2, B - 1, subMesh);
    topSlice.Constraints.emplace_back(Ct - 2, Ct - 1);
    bottomSlice.Constraints.emplace_back(Cb - 1, Cb - 2);
  } else {
    topSlice.AddTriangle(T - 2, T - 1, Mt[v3_idx], subMesh);
    bottomSlice.AddTriangle(Mb[v1_idx], Mb[v2_idx], B - 2, subMesh);
    bottomSlice.AddTriangle(Mb[v2_idx], B - 1, B - 2, subMesh);
    topSlice.Constraints.emplace_back(Ct - 1, Ct - 2);
    bottomSlice.Constraints.emplace_back(Cb - 2, Cb - 1);
  }
}

void MeshSlicer::FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, Vec3 sliceNormal, Vec2 textureScale,
                              Vec2 textureOffset) {
  // Neighbouring triangles each added their own copy of a shared crossing point. Without the weld
  // the outline would be loose segments instead of connected loops.
  topSlice.WeldCutFaceVertices();
  const size_t W = topSlice.CutVertices.size();
  // Fewer than three points enclose no area; a plane that misses the mesh leaves W at 0.
  if (W < 3) return;

  ConstrainedTriangulator triangulator(topSlice.CutVertices, topSlice.Constraints, sliceNormal);
  const std::vector<int> triangles = triangulator.Triangulate();

  const float f = triangulator.normalizationScaleFactor;
  const Vec3 lowerNormal = -sliceNormal;
  for (size_t i = 0; i < W; ++i) {
    const Vec2 c = triangulator.points[i].coords;
    // With f = 2, a coordinate of 0.5, scale 3 and offset 1, the result is 1 + 3 * (2 * 0.5) = 4.
    const Vec2 uv(textureOffset.x + textureScale.x * (f * c.x), textureOffset.y + textureScale.y * (f * c.y));
    const Vec3 p = topSlice.CutVertices[i].position;
    topSlice.CutVertices[i] = MeshVertex(p, sliceNormal, uv);
    bottomSlice.CutVertices[i] = MeshVertex(p, lowerNormal, uv);
  }

  // Triangulator indices count from the start of CutVertices, so the size of Vertices shifts them
  // into the fragment's index space: with T = 100, point 2 becomes 102.
  const int T = static_cast<int>(topSlice.Vertices.size());
  const int B = static_cast<int>(bottomSlice.Vertices.size());
  std::vector<int32_t>& topList = topSlice.Triangles[static_cast<size_t>(SlicedMeshSubmesh::CutFace)];
  std::vector<int32_t>& bottomList = bottomSlice.Triangles[static_cast<size_t>(SlicedMeshSubmesh::CutFace)];
  topList.reserve(topList.size() + triangles.size());
  bottomList.reserve(bottomList.size() + triangles.size());
  // Testing k + 2 keeps the unsigned bound from underflowing on an empty list.
  for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
    const int a = triangles[k], b = triangles[k + 1], c = triangles[k + 2];
    topList.push_back(T + a);
    topList.push_back(T + b);
    topList.push_back(T + c);
    // The lower face looks the opposite way, so its last two corners are swapped: (0, 1, 2) with B
    // = 80 becomes 80, 82, 81.
    bottomList.push_back(B + a);
    bottomList.push_back(B + c);
    bottomList.push_back(B + b);
  }
}
