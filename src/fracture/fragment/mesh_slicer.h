// Cutting a fragment by a plane into an upper and a lower half, each closed again by
// a triangulated cut face.
#pragma once

#include "fracture/fragment/fragment_data.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

struct VectorExtensions {
  VectorExtensions() = delete;
  // ((p.x - o.x) n.x + (p.y - o.y) n.y) + (p.z - o.z) n.z >= 0: on the plane counts as upper,
  // NaN as lower.
  static bool IsAbovePlane(platform::Vec3 p, platform::Vec3 n, platform::Vec3 o) {
    return ((p.x - o.x) * n.x + (p.y - o.y) * n.y) + (p.z - o.z) * n.z >= 0.0f;
  }
};

struct MeshSlicer {
  MeshSlicer() = delete;

  // Cuts meshData (left unchanged) into topSlice, on the side the normal points to, and
  // bottomSlice. Both halves are always made, even when one stays empty. sliceNormal need not be
  // of unit length.
  static void Slice(const FragmentData& meshData, platform::Vec3 sliceNormal, platform::Vec3 sliceOrigin,
                    platform::Vec2 textureScale, platform::Vec2 textureOffset, FragmentData& topSlice,
                    FragmentData& bottomSlice);

  // Distributes or splits the triangles of one sub-mesh; side[i] is true for an upper vertex.
  static void SplitTriangles(const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                             platform::Vec3 sliceNormal, platform::Vec3 sliceOrigin, const unsigned char* side,
                             SlicedMeshSubmesh subMesh);

  // Splits one triangle whose third vertex lies alone on its side.
  static void SplitTriangle(int v1_idx, int v2_idx, int v3_idx, platform::Vec3 sliceNormal, platform::Vec3 sliceOrigin,
                            const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                            SlicedMeshSubmesh subMesh, bool v3BelowCutPlane);

  // Builds the cut faces of both halves; Slice passes the negated plane normal.
  static void FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, platform::Vec3 sliceNormal,
                           platform::Vec2 textureScale, platform::Vec2 textureOffset);

  // Where the segment a -> b crosses the plane, for two ends that the side test puts on
  // different sides: the reference LinePlaneIntersection, and where that refuses (an end within
  // rounding of the plane giving a parameter just outside [0, 1], a segment or a normal shorter
  // than 1e-5) the same ratio clamped into [0, 1] (0 when it is not a number).
  static void CrossingPoint(platform::Vec3 a, platform::Vec3 b, platform::Vec3 n, platform::Vec3 o, platform::Vec3& x,
                            float& s);
};
