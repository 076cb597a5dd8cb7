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
  const std::vector<std::string> escaping = {"../outside", "meshes/../../outside", root + "/outside", "/" + root + "/outside"};
  for (const std::string& name : escaping) {
    LogCapture capture;
    EXPECT_EQ(load(name), nullptr) << name;
    EXPECT_EQ(capture.count(log::Level::Error, "outside the assets folder"), 1u) << name;
  }
  files::removeAll(root);
}

}  // namespace
}  // namespace platform
