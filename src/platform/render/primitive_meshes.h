// The built-in shapes, by name for scene data ("builtin/sphere") and by kind for code.
//
// Sizes: cube 1 x 1 x 1; sphere 1 across; cylinder and capsule 1 across and 2 tall along y;
// plane 10 x 10 in x/z facing +y; quad 1 x 1 in x/y facing -z (towards a camera looking along
// +z). All are centred on the origin, with one sub-mesh, normals and uvs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/mesh.h"

namespace platform {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

inline constexpr const char* kBuiltinMeshPrefix = "builtin/";

// A new mesh of this shape, named "builtin/<shape>".
MeshPtr makePrimitiveMesh(PrimitiveType type);
// One mesh of this shape shared by everything that draws it (so renderers of one shape batch
// together). Edit a copy (MeshFilter::ownMesh), never this one.
MeshPtr sharedPrimitiveMesh(PrimitiveType type);
// "cube", "sphere", "cylinder", "capsule", "plane", "quad".
const char* primitiveName(PrimitiveType type);
std::optional<PrimitiveType> primitiveFromName(std::string_view shapeName);
// The shared mesh for "builtin/<shape>"; nullptr for any other name.
MeshPtr builtinMesh(std::string_view assetName);

}  // namespace platform
