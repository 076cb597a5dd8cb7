/*
 * Makes, writes and reads meshes, and registers the loaders that turn asset names into meshes,
 * materials and render textures. Mesh text goes through a quick reader first and the general JSON
 * parser second, and both end in meshFromData. Two world services sit behind the loaders: one
 * holds meshes parsed ahead until their first load takes them, the other shares one material per
 * name until the scene is unloaded.
 */
#include "platform/render/mesh_assets.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "platform/core/asset_loaders.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/core/world_service.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/render/material.h"
#include "platform/render/material_assets.h"
#include "platform/render/mesh_file_reader.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/texture.h"

namespace platform {

// Each face gets its own four vertices, 24 in all, because corners shared between faces would need
// different normals and texture coordinates.
MeshPtr makeBoxMesh(Vec3 size) {
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 normal, u, v;
  };
  // Every face is spanned the same way (cross(u, v) = -normal), so all faces wind alike.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (Vec2 c : corners) {
      // The corner is found on a cube reaching from -1 to 1 and then scaled by the half size. For
      // size (2, 4, 6) the first corner of the +x face is (1, -1, -1), which becomes (1, -2, -3)
      // with uv (0, 0).
      Vec3 p = f.normal + f.u * c.x + f.v * c.y;
      vertices.push_back({Vec3::scale(p, h), f.normal, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f}});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Box";
  mesh->setVertices(std::move(vertices));
  mesh->setSubMeshes({indices});
  return mesh;
}

// Vertices are written as one flat list of eight numbers each: position, normal, uv. meshFromData
// reads them back in this order, so the two must change together.
std::string meshToJson(const Mesh& mesh) {
  nlohmann::ordered_json j;
  j["name"] = mesh.name;
  std::vector<float> flat;
  flat.reserve(mesh.vertices().size() * 8);
  for (const Vertex& v : mesh.vertices())
    flat.insert(flat.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x,
                             v.uv.y});
  j["vertices"] = flat;
  nlohmann::ordered_json subs = nlohmann::ordered_json::array();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    auto idx = mesh.subMeshIndices(s);
    subs.push_back(std::vector<uint32_t>(idx.begin(), idx.end()));
  }
  j["subMeshes"] = subs;
  return j.dump();
}

namespace {
// Callers check that the number count is a multiple of 8, since the division would drop a
// remainder. With 16 numbers there are two vertices, the second starting at number 8.
MeshPtr meshFromData(MeshFileData data) {
  std::vector<Vertex> vertices(data.vertices.size() / 8);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const float* f = &data.vertices[i * 8];
    vertices[i] = {{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7]}};
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(data.name);
  mesh->setVertices(std::move(vertices));
  // Out-of-range indices are dropped by the mesh itself.
  mesh->setSubMeshes(data.subMeshes);
  return mesh;
}
}  // namespace

MeshPtr meshFromJson(const std::string& text, const std::string& label) {
  // Text the quick reader does not take, or whose count is not a multiple of 8, goes on to the
  // full parser, which also supplies the error messages.
  if (std::optional<MeshFileData> quick = readMeshFileQuickly(text); quick && quick->vertices.size() % 8 == 0)
    return meshFromData(std::move(*quick));
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::error("mesh " + label + ": not a JSON object");
    return nullptr;
  }
  // at() throws on a missing key and get() on a value of the wrong type; the handler turns either
  // into one logged error and a null mesh.
  try {
    const auto& flat = j.at("vertices");
    const auto& subs = j.at("subMeshes");
    if (!flat.is_array() || flat.size() % 8 != 0 || !subs.is_array()) throw std::runtime_error("bad lists");
    MeshFileData data;
    data.name = j.value("name", std::string());
    data.vertices.reserve(flat.size());
    for (const auto& v : flat) data.vertices.push_back(v.get<float>());
    for (const auto& sub : subs) data.subMeshes.push_back(sub.get<std::vector<uint32_t>>());
    return meshFromData(std::move(data));
  } catch (const std::exception& e) {
    log::error("mesh " + label + ": " + e.what());
    return nullptr;
  }
}

bool writeMeshFile(const std::string& path, const Mesh& mesh) {
  const std::string folder = files::parentPath(path);
  // An empty folder means the path is a bare file name, with nothing to create.
  if (!folder.empty() && !files::createDirectories(folder)) {
    log::error("cannot create the folder " + folder);
    return false;
  }
  return files::writeAtomic(path, meshToJson(mesh));
}

MeshPtr readMeshFile(const std::string& path) {
  auto text = files::readText(path);
  if (!text) {
    log::error("mesh file " + path + " cannot be read");
    return nullptr;
  }
  return meshFromJson(*text, path);
}

namespace {
// Mesh files read and parsed ahead of their load; each is handed out once, to the first load of
// its name (later loads read the file again, as every load did before).
class PreparedMeshes final : public WorldService {
 public:
  explicit PreparedMeshes(World&) : WorldService(FramePhases{}) {}
  void prepare(World& world, const std::string& name) {
    // A mesh already waiting is kept, so preparing a name twice before its load parses the file
    // once.
    if (byName_.count(name)) return;
    const std::string path = paths::join(world.assetsRoot(), name + kMeshFileSuffix);
    if (!files::exists(path) || files::isDirectory(path)) return;
    std::optional<std::string> text = files::readText(path);
    if (!text) return;
    // Only the quick layout: anything else is left to the load, which reports what is wrong.
    std::optional<MeshFileData> data = readMeshFileQuickly(*text);
    if (!data || data->vertices.size() % 8 != 0) return;
    MeshPtr mesh = meshFromData(std::move(*data));
    // The asset name replaces the one stored in the file, as the loader does for meshes it reads
    // itself, so both routes give the same result.
    mesh->name = name;
    byName_.emplace(name, std::move(mesh));
  }
  MeshPtr take(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Moved out before the erase, which destroys the entry.
    MeshPtr mesh = std::move(it->second);
    byName_.erase(it);
    return mesh;
  }

 private:
  std::unordered_map<std::string, MeshPtr> byName_;
};

// One material object a name for the whole scene, so renderers naming it share it (their own
// instances come from MeshRenderer::material()).
class MaterialCache final : public WorldService {
 public:
  explicit MaterialCache(World&) : WorldService(FramePhases{}) {}
  MaterialPtr get(World& world, const std::string& name) {
    // A new name inserts an empty slot, filled through this reference. loadMaterial never returns
    // null, so even a name without a file is looked up on disk only once per scene.
    MaterialPtr& slot = byName_[name];
    if (!slot) slot = loadMaterial(world.assetsRoot(), name);
    return slot;
  }
  // Renderers still holding a material keep it alive through their own pointer; the next request
  // for its name reads the file again.
  void onSceneUnloaded() override { byName_.clear(); }

 private:
  std::unordered_map<std::string, MaterialPtr> byName_;
};
}  // namespace

void registerRenderAssetLoaders() {
  AssetLoaders::global().set<Mesh>([](World& world, const std::string& name) -> std::shared_ptr<Mesh> {
    if (name.empty()) return nullptr;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // It comes before the path check because built-in names are not files.
    if (name.rfind(kBuiltinMeshPrefix, 0) == 0) {
      MeshPtr builtin = builtinMesh(name);
      if (!builtin) log::error("there is no built-in mesh named " + name);
      return builtin;
    }
    if (!paths::staysInside(name)) {
      log::error("mesh asset name '" + name + "' points outside the assets folder; the mesh is not loaded");
      return nullptr;
    }
    // Taking the mesh empties its entry, so a second load of this name reads the file and gets a
    // separate mesh object.
    if (MeshPtr prepared = world.service<PreparedMeshes>().take(name)) return prepared;
    // A loaded mesh is named by its asset name, so whatever holds it can be written back.
    MeshPtr mesh = readMeshFile(paths::join(world.assetsRoot(), name + kMeshFileSuffix));
    if (mesh) mesh->name = name;
    return mesh;
  });
  AssetLoaders::global().setPreparer<Mesh>([](World& world, const std::string& name) {
    // Names the loader would refuse or serve without a file are skipped silently here; the load
    // itself logs the error.
    if (name.empty() || name.rfind(kBuiltinMeshPrefix, 0) == 0 || !paths::staysInside(name)) return;
    world.service<PreparedMeshes>().prepare(world, name);
  });
  // Every load of one name within a scene gets the same object, so a change made to it shows on
  // everything that shares it.
  AssetLoaders::global().set<Material>([](World& world, const std::string& name) -> std::shared_ptr<Material> {
    if (name.empty()) return nullptr;
    return world.service<MaterialCache>().get(world, name);
  });
  AssetLoaders::global().set<RenderTexture>([](World& world, const std::string& name) -> std::shared_ptr<RenderTexture> {
    if (name.empty()) return nullptr;
    return loadRenderTexture(world.assetsRoot(), name);
  });
}

}  // namespace platform
