// Whether a sub-mesh's triangles close around a solid, facing out. The light meets such a
// solid's front faces before its back faces, so a depth map from the light is the same with the
// back faces left out: the shadow pass culls them for these sub-meshes and draws both sides of
// the rest (planes, open or broken shapes).
#pragma once

#include "platform/core/mesh.h"

namespace platform {

// True when every edge (vertices matched by exact position, so split normals and seams still
// join) is met once in each direction by the sub-mesh's triangles, and the triangles wind as
// front faces seen from outside (a positive enclosed volume). Triangles whose corners share a
// position add nothing and are skipped. False for an empty sub-mesh or one out of range.
bool isOutwardSolid(const Mesh& mesh, int subMesh);

}  // namespace platform
