/*
 * Checks how mesh files are loaded by name through the global asset loaders, using real files in a
 * temporary folder. Each test registers the render loaders, writes its meshes, points a world's
 * assets root at them and only then loads, removing the folder at the end. A refused or failed
 * load shows as a null mesh together with a logged error, so log captures count the messages. The
 * second test also calls prepare ahead of load and changes a file in between, to see which
 * contents each load returns.
 */
#include "platform/render/mesh_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/asset_loaders.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/files.h"

namespace platform {
namespace {

TEST(MeshAssets, NamesThatLeaveTheAssetsFolderAreRefused) {
  registerRenderAssetLoaders();
  const std::string root = ::testing::TempDir() + "mesh_assets_" + std::to_string(::getpid());
  const std::string assets = root + "/assets";
  ASSERT_TRUE(files::createDirectories(assets + "/meshes"));
  MeshPtr box = makeBoxMesh({1, 1, 1});
  ASSERT_TRUE(writeMeshFile(assets + "/meshes/inside" + kMeshFileSuffix, *box));
  // A valid mesh really exists outside the assets folder, so a null result for it comes from the
  // refusal and not from a missing file.
  ASSERT_TRUE(writeMeshFile(root + "/outside" + kMeshFileSuffix, *box));
  World world;
  world.setAssetsRoot(assets);
  auto load = [&](const std::string& name) {
    return std::static_pointer_cast<Mesh>(AssetLoaders::global().load(world, typeid(Mesh), name));
  };
  {
    LogCapture capture;
    MeshPtr inside = load("meshes/inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->name, "meshes/inside");
    EXPECT_EQ(capture.count(log::Level::Error), 0u);
  }
  // Going into meshes and then up twice ends one level above assets, at the same outside file that
  // the other names reach directly.
  const std::vector<std::string> escaping = {"../outside", "meshes/../../outside", root + "/outside", "/" + root + "/outside"};
  for (const std::string& name : escaping) {
    LogCapture capture;
    EXPECT_EQ(load(name), nullptr) << name;
    EXPECT_EQ(capture.count(log::Level::Error, "outside the assets folder"), 1u) << name;
  }
  files::removeAll(root);
}

// A prepared mesh goes to the first load of its name only; a missing or bad file is prepared in
// silence and reported once, by its load.
TEST(MeshAssets, APreparedMeshGoesToTheFirstLoadAndBadFilesAreLeftToTheLoad) {
  registerRenderAssetLoaders();
  const std::string root = ::testing::TempDir() + "prepared_meshes_" + std::to_string(::getpid());
  ASSERT_TRUE(files::createDirectories(root + "/meshes"));
  ASSERT_TRUE(writeMeshFile(root + "/meshes/box" + kMeshFileSuffix, *makeBoxMesh({1, 1, 1})));
  ASSERT_TRUE(files::writeAtomic(root + "/meshes/bad" + kMeshFileSuffix, "{ \"vertices\": [1, 2"));
  World world;
  world.setAssetsRoot(root);
  auto load = [&](const std::string& name) {
    return std::static_pointer_cast<Mesh>(AssetLoaders::global().load(world, typeid(Mesh), name));
  };
  LogCapture capture;
  for (const char* name : {"meshes/box", "meshes/bad", "meshes/missing", "meshes", "../meshes/box", "builtin/cube", ""})
    AssetLoaders::global().prepare(world, name);
  EXPECT_EQ(capture.count(log::Level::Error), 0u);
  // Changed after it was prepared: the first load still gets what was prepared, the next the file.
  ASSERT_TRUE(writeMeshFile(root + "/meshes/box" + kMeshFileSuffix, *makeBoxMesh({2, 2, 2})));
  // The two loads run from left to right, so first takes the prepared box and second has to read
  // the changed file.
  MeshPtr first = load("meshes/box"), second = load("meshes/box");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->name, "meshes/box");
  EXPECT_EQ(first->vertices().size(), makeBoxMesh({1, 1, 1})->vertices().size());
  EXPECT_EQ(first->vertices()[0].position, makeBoxMesh({1, 1, 1})->vertices()[0].position);
  EXPECT_EQ(second->vertices()[0].position, makeBoxMesh({2, 2, 2})->vertices()[0].position);
  // A box has 6 faces of 2 triangles with 3 indices each, which makes 36.
  EXPECT_EQ(first->subMeshIndices(0).size(), 36u);
  EXPECT_EQ(load("meshes/bad"), nullptr);
  // The capture has been open since before the prepare calls, so the counts add up: 1 after the
  // bad file, 2 after the missing one.
  EXPECT_EQ(capture.count(log::Level::Error), 1u);
  EXPECT_EQ(load("meshes/missing"), nullptr);
  EXPECT_EQ(capture.count(log::Level::Error), 2u);
  files::removeAll(root);
}

}  // namespace
}  // namespace platform
