// Render targets without a context: sizes, bad sizes, and what is read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/register_components.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"

namespace platform {
namespace {
using namespace platform::testing;

// Frames are handed over through storeFrame(), so the target's bookkeeping can be tested without a
// graphics context.
TEST(RenderTarget, KeepsItsSizeAndReadsBackEmptyUntilAFrameIsDrawn) {
  auto target = RenderTexture::create(40, 30, "shot");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 40);
  EXPECT_EQ(target->height(), 30);
  EXPECT_EQ(target->framesDrawn(), 0u);
  // Four bytes a pixel make 40 x 30 x 4 = 4800 bytes, present and zero even before a frame is
  // stored.
  ASSERT_EQ(target->readPixels().size(), 40u * 30u * 4u);
  // The two ends of this range come from separate calls, so readPixels() has to return a reference
  // to one stored buffer and not a new copy.
  EXPECT_TRUE(std::all_of(target->readPixels().begin(), target->readPixels().end(), [](uint8_t b) { return b == 0; }));

  World world;  // headless: no backend draws, the target stays empty
  world.createObject("Eye").addComponent<Camera>().setTargetTexture(target);
  world.runFrame(0.02f);
  EXPECT_EQ(target->framesDrawn(), 0u);

  LogCapture log;
  // Seven bytes do not match the 4800 needed. The frame is refused with an error and not counted,
  // which is why the count is 1 after the next, correct one.
  target->storeFrame(std::vector<uint8_t>(7));
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  target->storeFrame(std::vector<uint8_t>(40u * 30u * 4u, 9));
  EXPECT_EQ(target->framesDrawn(), 1u);
  EXPECT_EQ(target->readPixels()[5], 9);
}

TEST(RenderTarget, BadSizesLogOneErrorAndGiveNoTarget) {
  // The first entry is written as std::pair to give the list its element type. Each side is
  // limited separately: 8193 x 16 has few pixels but is still refused.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-4, 4}, {8193, 16}, {16, 100000}}) {
    LogCapture log;
    EXPECT_EQ(RenderTexture::create(w, h, "bad"), nullptr) << w << "x" << h;
    EXPECT_EQ(log.count(log::Level::Error), 1u);
    EXPECT_TRUE(log.contains("bad"));
  }
}

// The backend allows 64 at most, so the target 128 wide is skipped and the one exactly 64 wide is
// drawn.
TEST(RenderTarget, ATargetLargerThanTheBackendAllowsIsReportedOnceAndNotDrawn) {
  World world;
  std::vector<DrawList> lists;
  auto& renderer = world.service<Renderer>();
  renderer.setBackend(std::make_unique<RecordingBackend>(lists, 64));
  world.createObject("Big").addComponent<Camera>().setTargetTexture(RenderTexture::create(128, 16, "big"));
  world.createObject("Small").addComponent<Camera>().setTargetTexture(RenderTexture::create(64, 16, "small"));
  world.createObject("Screen").addComponent<Camera>();
  LogCapture log;
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  // Two frames meet the oversized target but log one error, so a lasting mistake does not fill the
  // log.
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  EXPECT_TRUE(log.contains("big"));
  ASSERT_EQ(lists.size(), 4u);  // small, screen, small, screen
  ASSERT_NE(lists[0].target, nullptr);
  EXPECT_EQ(lists[0].target->name, "small");
  // The viewport follows the target's own size, not the screen's.
  EXPECT_EQ(lists[0].viewport, (Vec2{64, 16}));
  // A null target in a draw list stands for the screen.
  EXPECT_EQ(lists[1].target, nullptr);
}

TEST(RenderTarget, SceneDataNamesATargetFileAndBadFilesGiveNone) {
  registerPlatformComponents();
  const std::string root = ::testing::TempDir() + "render_targets_" + std::to_string(::getpid());
  ASSERT_TRUE(files::createDirectories(root + "/rendertargets"));
  ASSERT_TRUE(files::writeAtomic(root + "/rendertargets/Shot.json", R"({ "width": 320, "height": 200 })"));
  ASSERT_TRUE(files::writeAtomic(root + "/rendertargets/Zero.json", R"({ "width": 0, "height": 200 })"));
  // This file has text where a number belongs and no height at all, unlike the zero size, which is
  // well formed but unusable.
  ASSERT_TRUE(files::writeAtomic(root + "/rendertargets/Text.json", R"({ "width": "wide" })"));
  World world;
  world.setAssetsRoot(root);
  LogCapture log;
  // The load still succeeds with three unusable targets: those cameras are created without a
  // target, and each bad name appears in the log.
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "a", "components": [ { "type": "Camera", "fields": { "targetTexture": "Shot" } } ] },
    { "id": 2, "name": "b", "components": [ { "type": "Camera", "fields": { "targetTexture": "Zero" } } ] },
    { "id": 3, "name": "c", "components": [ { "type": "Camera", "fields": { "targetTexture": "Text" } } ] },
    { "id": 4, "name": "d", "components": [ { "type": "Camera", "fields": { "targetTexture": "Missing" } } ] } ] })",
                                  "targets"));
  RenderTexture* shot = world.find("a")->getComponent<Camera>()->target();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 320);
  EXPECT_EQ(shot->height(), 200);
  for (const char* name : {"b", "c", "d"}) EXPECT_EQ(world.find(name)->getComponent<Camera>()->target(), nullptr) << name;
  for (const char* name : {"Zero", "Text", "Missing"}) EXPECT_TRUE(log.contains(name)) << name;
  files::removeAll(root);
}

}  // namespace
}  // namespace platform
