// Renderers, cameras and groups join the renderer when enabled and leave when disabled.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"

namespace platform {
namespace {
using namespace platform::testing;

// Each step changes one thing and reads the count straight after it, without running a frame, so
// joining and leaving must take effect at once.
TEST(RendererRegistration, FollowsEnablingActivationAndDestruction) {
  World world;
  auto& renderer = world.service<Renderer>();
  SceneObject& parent = world.createObject("parent");
  SceneObject& a = addRenderer(world, "a", {}, makeMaterial("m", Color::white()));
  a.transform().setParent(&parent.transform());
  SceneObject& b = addRenderer(world, "b", {}, makeMaterial("m", Color::white()));
  SceneObject& c = addRenderer(world, "c", {}, makeMaterial("m", Color::white()));
  EXPECT_EQ(renderer.rendererCount(), 3u);
  // a leaves through its parent, although neither a nor its component was switched off: 3 becomes
  // 2.
  parent.setActive(false);
  EXPECT_EQ(renderer.rendererCount(), 2u);
  b.getComponent<MeshRenderer>()->setEnabled(false);
  EXPECT_EQ(renderer.rendererCount(), 1u);
  parent.setActive(true);
  b.getComponent<MeshRenderer>()->setEnabled(true);
  EXPECT_EQ(renderer.rendererCount(), 3u);
  world.destroy(c);
  EXPECT_EQ(renderer.rendererCount(), 2u);
  SceneObject& copy = world.instantiate(a);
  EXPECT_EQ(renderer.rendererCount(), 3u);
  copy.setActive(false);
  // The inactive copy is left out, so a and b remain to be drawn.
  EXPECT_EQ(renderer.collect().visibleInstanceCount(), 2u);
}

// The main camera and the screen camera are chosen separately. The tag decides the first even when
// that camera draws into a texture, while the second passes over cameras that have a target.
TEST(RendererRegistration, CamerasJoinInOrderAndOneWithATargetLeavesTheScreenToTheNext) {
  World world;
  auto& renderer = world.service<Renderer>();
  EXPECT_EQ(renderer.mainCamera(), nullptr);
  auto& first = world.createObject("first").addComponent<Camera>();
  SceneObject& tagged = world.createObject("tagged");
  // The tagged camera joins second, so it can win here by its tag and not by its order.
  tagged.tag = "MainCamera";
  auto& main = tagged.addComponent<Camera>();
  EXPECT_EQ(mainCamera(world), &main);
  EXPECT_EQ(renderer.screenCamera(), &main);
  main.setTargetTexture(RenderTexture::create(64, 32, "shot"));
  EXPECT_EQ(renderer.mainCamera(), &main);
  EXPECT_EQ(renderer.screenCamera(), &first);
  first.setEnabled(false);
  // The one camera left draws into its texture, so no camera serves the screen.
  EXPECT_EQ(renderer.screenCamera(), nullptr);
  EXPECT_EQ(renderer.cameras().size(), 1u);
}

}  // namespace
}  // namespace platform
