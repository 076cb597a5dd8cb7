// Mesh and material assets: built-in shapes, mesh files, and the loaders scene data uses.
//
// A mesh asset's name is its path under the assets root without the ".mesh.json" ending
// ("meshes/crate", "scenes/demo.meshes/<guid>"), or a built-in shape ("builtin/cube").
#pragma once

#include <string>

#include "platform/math/vec3.h"
#include "platform/core/mesh.h"

namespace platform {

inline constexpr const char* kMeshFileSuffix = ".mesh.json";

// An axis-aligned box centred on the origin: 24 vertices (four a face, face normals), 12
// triangles, one sub-mesh.
MeshPtr makeBoxMesh(Vec3 size);

// The mesh as JSON: name, vertices as flat [px, py, pz, nx, ny, nz, u, v] groups, one index
// list per sub-mesh. Floats survive the round trip exactly.
std::string meshToJson(const Mesh& mesh);
// nullptr (and one logged error naming `label`) for text that is not such a mesh.
MeshPtr meshFromJson(const std::string& text, const std::string& label);
bool writeMeshFile(const std::string& path, const Mesh& mesh);
MeshPtr readMeshFile(const std::string& path);

// The asset loaders for meshes and materials. A loaded mesh is named by its asset name; a
// material name gives the material of assets/materials/<name>.json, or a plain one of that name.
void registerRenderAssetLoaders();

}  // namespace platform
