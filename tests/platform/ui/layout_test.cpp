/*
 * Checks where rectangles land on screen for given anchors, pivots, scales and window sizes, and
 * what becomes of hidden objects and bad values. The tests build their objects in code under one
 * shared canvas, then set the viewport and run a layout, and only then read screen rectangles. A
 * test that moves something afterwards lays out again before it reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_service.h"
#include "ui_test_scene.h"

namespace platform::testing {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { registerUiTestComponents(); }
  // Made on first use and kept, so rectangles made without a parent share one canvas.
  SceneObject& canvas() {
    if (!canvas_) {
      canvas_ = &world.createObject("Canvas");
      canvas_->addComponent<Canvas>();
    }
    return *canvas_;
  }
  UiRect& rect(const std::string& name, Transform* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent ? parent : &canvas().transform());
    return o.addComponent<UiRect>();
  }
  void screen(float w, float h) {
    // The viewport must be set first, because the layout works out the rectangles for the size in
    // force.
    world.service<Renderer>().setViewport({w, h});
    world.service<UiService>().layout();
  }
  World world;
  SceneObject* canvas_ = nullptr;
};

void expectRect(const Rect2& r, Rect2 want, const char* what) {
  EXPECT_NEAR(r.min.x, want.min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, want.min.y, 1e-3f) << what;
  EXPECT_NEAR(r.size.x, want.size.x, 1e-3f) << what;
  EXPECT_NEAR(r.size.y, want.size.y, 1e-3f) << what;
}

TEST_F(LayoutTest, AnchoredAndPivotedRectanglesAtTwoWindowSizes) {
  UiRect& corner = rect("TopRight");  // hangs from the top right corner by its own top right
  // Anchor and pivot are both the top right corner. In a 1280x720 window that corner goes to (1280
  // - 10, 720 - 20) = (1270, 700), and taking off 100x50 gives the expected minimum of (1170,
  // 650).
  corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
  corner.anchoredPosition = {-10, -20};
  corner.sizeDelta = {100, 50};
  UiRect& stretched = rect("Stretched");  // the whole screen less a margin of 10
  stretched.anchorMin = {0, 0};
  stretched.anchorMax = {1, 1};
  // With anchors at opposite corners the size is added to the parent's: 1280 - 20 = 1260 by 720 -
  // 20 = 700.
  stretched.sizeDelta = {-20, -20};
  UiRect& bottom = rect("BottomCentre");  // pivot at its bottom, 30 above the bottom edge
  bottom.anchorMin = bottom.anchorMax = {0.5f, 0};
  bottom.pivot = {0.5f, 0};
  bottom.anchoredPosition = {0, 30};
  bottom.sizeDelta = {200, 40};

  struct Want {
    Vec2 screen;
    Rect2 corner, stretched, bottom;
  };
  // The bottom rectangle is anchored half the width across, so its left edge is 640 - 100 = 540,
  // then 1280 - 200 = 1080 at double scale, and 960 - 100 = 860 in the wide window.
  const Want wants[] = {
      {{1280, 720}, {{1170, 650}, {100, 50}}, {{10, 10}, {1260, 700}}, {{540, 30}, {200, 40}}},
      // Twice the height: canvas units are twice as many pixels.
      {{2560, 1440}, {{2340, 1300}, {200, 100}}, {{20, 20}, {2520, 1400}}, {{1080, 60}, {400, 80}}},
      // A wider window of the reference height: more canvas units across, the same scale.
      {{1920, 720}, {{1810, 650}, {100, 50}}, {{10, 10}, {1900, 700}}, {{860, 30}, {200, 40}}},
  };
  for (const Want& w : wants) {
    screen(w.screen.x, w.screen.y);
    expectRect(corner.screenRect(), w.corner, "corner");
    expectRect(stretched.screenRect(), w.stretched, "stretched");
    expectRect(bottom.screenRect(), w.bottom, "bottom");
    EXPECT_FLOAT_EQ(corner.height(), 50.0f);  // canvas units, whatever the window
  }
}

TEST_F(LayoutTest, RowsStackFromTheTopOfTheirParentByLocalPosition) {
  UiRect& parent = rect("Rows");
  parent.sizeDelta = {400, 300};
  screen(1280, 720);
  const float hp = parent.height();
  std::vector<UiRect*> rows;
  for (int i = 0; i < 3; ++i) {
    UiRect& row = rect("Row" + std::to_string(i), &parent.transform());
    row.sizeDelta = {400, 50};
    // Read before the row has been through a layout; it must already be 50 for the positions to
    // come out as 125, 75 and 25.
    const float hr = row.height();
    // Set on the transform, as code places a row just made, before any layout.
    row.transform().setLocalPosition({0, hp / 2 - hr / 2 - static_cast<float>(i) * hr, 0});
    rows.push_back(&row);
  }
  screen(1280, 720);
  for (int i = 0; i < 3; ++i) {
    const Rect2 r = rows[static_cast<std::size_t>(i)]->screenRect();
    // The parent is 300 high about the screen's centre at 360, so its top is at 510 and the rows'
    // top edges fall at 510, 460 and 410.
    EXPECT_NEAR(r.max().y, 360.0f + 150.0f - 50.0f * static_cast<float>(i), 1e-3f) << i;
    EXPECT_NEAR(rows[static_cast<std::size_t>(i)]->localPosition().y, 125.0f - 50.0f * static_cast<float>(i), 1e-3f);
  }
  // Moved again later: the rectangle follows, and its own setter agrees with the transform.
  rows[0]->transform().setLocalPosition({10, 0, 0});
  rows[1]->setLocalPosition({-10, 0});
  screen(1280, 720);
  EXPECT_NEAR(rows[0]->screenRect().center().x, 650.0f, 1e-3f);
  EXPECT_NEAR(rows[1]->screenRect().center().x, 630.0f, 1e-3f);
  EXPECT_NEAR(rows[1]->transform().localPosition().x, -10.0f, 1e-3f);
  EXPECT_NEAR(rows[0]->screenRect().center().y, 360.0f, 1e-3f);
}

TEST_F(LayoutTest, LocalScaleScalesAboutThePivotWithTheChildren) {
  UiRect& bar = rect("Bar");
  bar.pivot = {0, 0.5f};
  bar.sizeDelta = {200, 20};
  UiRect& fill = rect("Fill", &bar.transform());
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  bar.transform().setLocalScale({1.5f, 1.5f, 1});
  screen(1280, 720);
  // The left middle pivot sits at the screen's centre (640, 360) and stays put while 200x20 grows
  // to 300x30, so the lower edge is at 360 - 15 = 345.
  expectRect(bar.screenRect(), {{640, 345}, {300, 30}}, "bar");
  expectRect(fill.screenRect(), {{640, 345}, {300, 30}}, "fill");
}

TEST_F(LayoutTest, InactiveObjectsAreLeftOut) {
  UiRect& shown = rect("Shown");
  UiRect& hidden = rect("Hidden");
  // Active itself, yet expected to be missing because its parent is inactive.
  rect("HiddenChild", &hidden.transform());
  hidden.object().setActive(false);
  screen(1280, 720);
  std::vector<std::string> names;
  for (const auto& n : world.service<UiService>().nodes()) names.push_back(n.object->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Shown"}));
  (void)shown;
}

TEST_F(LayoutTest, BadValuesAreReportedAndReplaced) {
  LogCapture log;
  UiRect& r = rect("Broken");
  r.sizeDelta = {NAN, 10};
  SceneObject& barObject = world.createObject("Bar", &canvas().transform());
  ProgressBar& bar = barObject.addComponent<ProgressBar>();
  Slider& slider = world.createObject("Slider", &canvas().transform()).addComponent<Slider>();
  Label& label = world.createObject("Label", &canvas().transform()).addComponent<Label>();
  label.fontSize = -3;
  label.text = std::string(3 * 1024 * 1024, 'x');
  bar.setValue(NAN);
  slider.setValue(NAN);
  slider.setValue(7.0f);
  EXPECT_EQ(slider.value(), 1.0f);
  slider.setValue(-2.0f);
  EXPECT_EQ(slider.value(), 0.0f);
  bar.setValue(1.7f);
  EXPECT_EQ(bar.value(), 1.7f);  // stored as given
  EXPECT_EQ(bar.shownValue(), 1.0f);
  bar.setValue(NAN);
  EXPECT_EQ(bar.shownValue(), 0.0f);
  screen(1280, 720);
  // One NaN replaces the whole size, the valid 10 included.
  EXPECT_EQ(r.sizeDelta, Vec2(100, 100));
  EXPECT_EQ(label.effectiveFontSize(), Label::kDefaultFontSize);
  EXPECT_EQ(label.effectiveText().size(), Label::kMaxTextBytes);
  EXPECT_EQ(log.count(log::Level::Error, "Broken"), 1u);
  // NaN, 7 and -2 together may log one error naming the slider; 7 and -2 are limited to 1 and 0.
  EXPECT_EQ(log.count(log::Level::Error, "Slider"), 1u);
  EXPECT_GE(log.count(log::Level::Error, "font size"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "bytes"), 1u);
}

}  // namespace
}  // namespace platform::testing
