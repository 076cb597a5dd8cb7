#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_service.h"
#include "ui_test_scene.h"

namespace platform::testing {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTestComponents();
    ASSERT_TRUE(loadUiTestScene(world));
  }
  World world;
};

TEST_F(DrawListTest, FlatQuadsAndGlyphsShareOneBatchInTreeOrder) {
  UiService& ui = world.service<UiService>();
  const UiDrawList& list = ui.buildDrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].indexCount, list.indices.size());
  // Six images and the three glyphs of the locked button's label.
  EXPECT_EQ(list.quadCount(), 9u);
  // The label's glyphs lie inside its rectangle (give or take the distance field's margin),
  // greyed like the button they are on.
  Rect2 r = world.find("LockedLabel")->getComponent<UiRect>()->screenRect();
  r.min -= Vec2(4, 4);
  r.size += Vec2(8, 8);
  int glyphVertices = 0;
  for (const UiVertex& v : list.vertices) {
    if (v.distanceField < 0.5f) continue;
    ++glyphVertices;
    EXPECT_TRUE(r.contains(v.position)) << v.position.x << "," << v.position.y;
    EXPECT_LT(v.color[0], 200);
  }
  EXPECT_EQ(glyphVertices, 12);
}

TEST_F(DrawListTest, HiddenAndEmptyThingsDrawNothing) {
  UiService& ui = world.service<UiService>();
  const std::size_t before = ui.buildDrawList().quadCount();
  world.find("Locked")->setActive(false);  // the button and its label
  world.find("Lower")->getComponent<Image>()->color.a = 0.0f;
  ui.layout();
  EXPECT_EQ(ui.buildDrawList().quadCount(), before - 5);
}

TEST_F(DrawListTest, ALabelIsLaidOutAgainOnlyWhenItChanges) {
  UiService& ui = world.service<UiService>();
  Label* label = world.find("LockedLabel")->getComponent<Label>();
  ui.buildDrawList();
  const TextLayout* cached = &label->layoutCache.layout;
  const std::size_t glyphs = cached->quads.size();
  ui.buildDrawList();
  EXPECT_EQ(label->layoutCache.layout.quads.size(), glyphs);
  label->text = "金币不足!";
  ui.buildDrawList();
  EXPECT_EQ(label->layoutCache.layout.quads.size(), 5u);
}

}  // namespace
}  // namespace platform::testing
