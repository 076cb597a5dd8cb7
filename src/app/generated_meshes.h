// Part of the authoring command: meshes that an authoring action made (pre-fractured fragments)
// exist only in memory. Before the scene is written they are stored beside it, and the mesh
// filters and mesh colliders holding them are pointed at the files, so the written scene loads
// with the same meshes.
#pragma once

#include <string>

namespace platform {
class World;
}

namespace app {

// Writes every mesh held by a mesh filter or mesh collider whose asset name names no mesh file
// (nor a built-in shape) to <scenePath without .json>.meshes/<mesh name>.mesh.json. The scene
// refers to meshes by their path under the assets root, so scenePath must lie inside it; false
// (with a logged error) otherwise or when a file cannot be written. `stored` counts the files.
bool storeGeneratedMeshes(platform::World& world, const std::string& scenePath, int& stored);

}  // namespace app
