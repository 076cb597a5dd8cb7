/*
 * Saves meshes that exist only in memory as files and makes their holders refer to those files.
 * One pass over the world's objects handles each object's mesh filters, then its mesh colliders,
 * and a shared map from mesh to asset name has a mesh used by several holders written once. The
 * first failure ends the pass, leaving the files already written and the holders already changed
 * as they are.
 */
#include "app/generated_meshes.h"

#include <filesystem>
#include <map>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_filter.h"

namespace app {

namespace {

// The path of `path` under `root` with '/' separators, or "" when it is not inside it.
std::string relativeTo(const std::string& path, const std::string& root) {
  std::error_code ec;
  // Works even when the end of the path does not exist yet, as for a mesh folder about to be
  // written.
  const auto full = std::filesystem::weakly_canonical(path, ec);
  const auto base = std::filesystem::weakly_canonical(root, ec);
  const auto rel = full.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return {};
  return rel.generic_string();
}

std::string withoutJsonEnding(const std::string& path) {
  constexpr std::string_view ending = ".json";
  // The size test keeps a path that is nothing but the ending from becoming empty.
  if (path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
    return path.substr(0, path.size() - ending.size());
  return path;
}

// Built-in names count as stored without a look at the disk; an empty name never does.
bool namesAStoredMesh(const platform::World& world, const std::string& name) {
  if (name.rfind("builtin/", 0) == 0) return true;
  return !name.empty() && platform::files::exists(platform::paths::join(world.assetsRoot(), name + platform::kMeshFileSuffix));
}

// Gives `holder` the mesh again under its stored asset name; the mesh keeps its own name.
template <class Holder>
void pointAt(Holder& holder, const platform::MeshPtr& mesh, const std::string& assetName) {
  // The mesh bears the asset name only during setSharedMesh. Its own name is copied first and put
  // back after, since store() builds file names from it.
  const std::string own = mesh->name;
  mesh->name = assetName;
  holder.setSharedMesh(mesh);
  mesh->name = own;
}

}  // namespace

bool storeGeneratedMeshes(platform::World& world, const std::string& scenePath, int& stored) {
  stored = 0;
  const std::string folder = withoutJsonEnding(scenePath) + ".meshes";
  std::map<const platform::Mesh*, std::string> names;  // mesh -> asset name, once written
  // Returns the mesh's asset name, writing its file on first sight, or null on failure. The
  // pointer stays good while more meshes are added, because a std::map does not move its entries.
  auto store = [&](const platform::MeshPtr& mesh) -> const std::string* {
    auto it = names.find(mesh.get());
    if (it != names.end()) return &it->second;
    // Checked before anything is written, so a scene path outside the assets folder leaves no mesh
    // files behind.
    const std::string folderName = relativeTo(folder, world.assetsRoot());
    if (folderName.empty()) {
      platform::log::error("edit: " + scenePath + " is not inside the assets folder " + world.assetsRoot() +
                           ", so its generated meshes could not be found again");
      return nullptr;
    }
    // A nameless mesh is numbered by how many meshes were stored before it: the third one stored
    // becomes mesh2 if it has no name.
    const std::string file = mesh->name.empty() ? "mesh" + std::to_string(names.size()) : mesh->name;
    if (!platform::writeMeshFile(platform::paths::join(folder, file + platform::kMeshFileSuffix), *mesh)) return nullptr;
    ++stored;
    return &names.emplace(mesh.get(), folderName + "/" + file).first->second;
  };
  for (platform::SceneObject* o : world.objects()) {
    for (auto* filter : o->getComponents<platform::MeshFilter>()) {
      const platform::MeshPtr mesh = filter->sharedMesh();
      if (!mesh || namesAStoredMesh(world, filter->mesh.name)) continue;
      const std::string* name = store(mesh);
      if (!name) return false;
      pointAt(*filter, mesh, *name);
    }
    for (auto* collider : o->getComponents<platform::MeshCollider>()) {
      const platform::MeshPtr mesh = collider->sharedMesh();
      if (!mesh) continue;
      // A collider sharing a stored mesh follows it; one with a mesh of its own is stored too.
      auto known = names.find(mesh.get());
      // Looked up before the name test, because pointAt gave the mesh its own name back and that
      // name does not tell that the mesh was stored.
      const std::string* name = known != names.end() ? &known->second : nullptr;
      if (!name) {
        if (namesAStoredMesh(world, mesh->name)) continue;
        name = store(mesh);
        if (!name) return false;
      }
      pointAt(*collider, mesh, *name);
    }
  }
  return true;
}

}  // namespace app
