// Level-of-detail groups: the level a camera distance selects, and bad levels.
#include "platform/render/lod_group.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"

namespace platform {
namespace {
using namespace platform::testing;

// A group of three unit cubes at the origin (one a level), thresholds 0.6, 0.3 and 0.1.
struct ThreeLevels {
  // The world owns the objects behind the raw pointers below, so they are good only as long as
  // this struct lives.
  World world;
  LODGroup* group = nullptr;
  MeshRenderer* levels[3] = {};
  Camera* camera = nullptr;

  // At most three thresholds fit, one for each slot of the levels array. With two, the last slot
  // stays null.
  explicit ThreeLevels(std::vector<float> thresholds = {0.6f, 0.3f, 0.1f}) {
    SceneObject& root = world.createObject("Car");
    group = &root.addComponent<LODGroup>();
    std::vector<LODLevel> lods;
    for (size_t i = 0; i < thresholds.size(); ++i) {
      SceneObject& o = addRenderer(world, "LOD" + std::to_string(i), {}, makeMaterial("m", Color::white()));
      o.transform().setParent(&root.transform());
      levels[i] = o.getComponent<MeshRenderer>();
      lods.push_back({thresholds[i], {Ref<MeshRenderer>(levels[i])}});
    }
    group->setLODs(std::move(lods));
    SceneObject& eye = world.createObject("Eye");
    camera = &eye.addComponent<Camera>();
    world.service<Renderer>().lighting().shadows = false;
  }
};

TEST(LODGroup, TheCameraDistanceSelectsTheLevel) {
  ThreeLevels s;
  // A unit box (bounds 1 high) at distance d with a 60 degree lens covers 1 / (2 d tan 30°) of
  // the screen's height: 0.866 / d.
  const struct {
    float distance;
    int level;
  } cases[] = {{1.0f, 0}, {1.4f, 0}, {1.5f, 1}, {2.8f, 1}, {2.9f, 2}, {8.6f, 2}, {8.7f, -1}, {50.0f, -1}};
  // The distances sit close on both sides of each threshold: 0.866 / 1.4 = 0.619 keeps level 0 and
  // 0.866 / 1.5 = 0.577 falls to level 1; 0.309 and 0.299 straddle 0.3; 0.1007 and 0.0995 straddle
  // 0.1, below which the level is -1.
  for (const auto& c : cases) {
    s.camera->transform().setPosition({0, 0, -c.distance});
    EXPECT_EQ(s.group->selectLevel(s.camera->view()), c.level) << c.distance;
    const DrawList list = s.world.service<Renderer>().collect();
    // Only the selected level's renderer is drawn (nothing below the last threshold).
    ASSERT_EQ(list.visibleInstanceCount(), c.level < 0 ? 0u : 1u) << c.distance;
  }
}

TEST(LODGroup, LevelsComeInOrderWithTheirRenderersAndScreenHeightFallsWithDistance) {
  ThreeLevels s;
  ASSERT_EQ(s.group->lodCount(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(s.group->getLODs()[static_cast<size_t>(i)].renderers.size(), 1u);
    EXPECT_EQ(s.group->getLODs()[static_cast<size_t>(i)].renderers[0].get(), s.levels[i]);
  }
  CameraView view;
  // The starting value only has to exceed the first height, about 0.866 at distance 1.
  float last = 2.0f;
  for (float d = 1.0f; d < 100.0f; d *= 1.7f) {
    view.position = {0, 0, -d};
    const float h = s.group->screenRelativeHeight(view);
    EXPECT_LT(h, last);
    last = h;
  }
}

TEST(LODGroup, EmptyOrUnorderedLevelsLogOneErrorAndDrawLevelZero) {
  // Thresholds must fall strictly from level to level, so a rising pair and an equal pair are both
  // refused.
  for (const std::vector<float>& thresholds : {std::vector<float>{0.3f, 0.6f}, std::vector<float>{0.5f, 0.5f}}) {
    // The capture begins before the group is built, so an error logged while the levels are set is
    // counted as well as one logged on selection.
    LogCapture log;
    ThreeLevels s(thresholds);
    for (float d : {1.0f, 5.0f, 500.0f}) {
      s.camera->transform().setPosition({0, 0, -d});
      EXPECT_EQ(s.group->selectLevel(s.camera->view()), 0);
      // At distance 500 the box covers only 0.866 / 500 = 0.0017 of the height, where a valid
      // group would draw nothing. A bad one still shows level 0.
      EXPECT_EQ(s.world.service<Renderer>().collect().visibleInstanceCount(), 1u);
    }
    // Three distances, each with a selection and a collect, still leave a single error: the group
    // reports once and not on each frame.
    EXPECT_EQ(log.count(log::Level::Error), 1u);
    EXPECT_TRUE(log.contains("Car"));
  }
  LogCapture log;
  ThreeLevels s;
  auto lods = s.group->getLODs();
  lods[1].renderers.clear();
  s.group->setLODs(lods);
  EXPECT_FALSE(s.group->valid());
  // The repeated call is deliberate. The answer must stay false while the error count stays at
  // one.
  EXPECT_FALSE(s.group->valid());
  EXPECT_EQ(log.count(log::Level::Error), 1u);
}

TEST(LODGroup, ADisabledGroupHidesNothing) {
  ThreeLevels s;
  s.camera->transform().setPosition({0, 0, -1});
  EXPECT_EQ(s.world.service<Renderer>().collect().visibleInstanceCount(), 1u);
  s.group->setEnabled(false);
  // Without the group choosing among them, the renderers of all three levels are drawn as ordinary
  // objects.
  EXPECT_EQ(s.world.service<Renderer>().collect().visibleInstanceCount(), 3u);
}

}  // namespace
}  // namespace platform
