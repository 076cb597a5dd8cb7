// The shipped menu and gacha scenes loaded over a test game-flow object with its own save folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/menu/gacha_scene.h"
#include "game/menu/menu_scene.h"
#include "game/progression/game_flow_fixture.h"
#include "platform/register_components.h"
#include "platform/core/world.h"

namespace DefaultNamespace::test_support {

// The flow scene is loaded before the menu or gacha scene, so its manager already holds Instance
// when their own copies arrive. flow_ borrows that manager from world_, so a test that calls
// restart() has to fetch it again before using data().
class MenuTest : public GameFlowTest {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    GameFlowTest::SetUp();
    platform::registerPlatformComponents();
    restart();
    world_->setAssetsRoot(GAME_ASSETS_DIR);
    ASSERT_TRUE(loadFlowScene());
    // This one frame lets the flow scene start before Instance is read.
    world_->runFrame(kDt);
    flow_ = GameFlowManager::Instance.get();
    ASSERT_NE(flow_, nullptr);
  }
  void TearDown() override {
    // Both singleton handles are cleared before the base class destroys the world that owns the
    // objects.
    MenuScene::Instance.reset();
    GameFlowManager::Instance.reset();
    GameFlowTest::TearDown();
  }

  MenuScene& loadMenu() {
    EXPECT_TRUE(world_->loadScene("menu"));
    world_->runFrame(kDt);
    EXPECT_EQ(GameFlowManager::Instance.get(), flow_) << "the scene's own copy must step aside";
    return *MenuScene::Instance;
  }
  GachaScene& loadGacha() {
    EXPECT_TRUE(world_->loadScene("gacha"));
    world_->runFrame(kDt);  // the draw runs at the controller's start
    GachaScene* gacha = world_->findComponent<GachaScene>();
    // This check does not stop the function, so a missing component is reported and then still
    // dereferenced below.
    EXPECT_NE(gacha, nullptr);
    return *gacha;
  }
  SaveData& data() { return flow_->saveData; }
  // Each call asks the test definition for a laser, which tests then tell apart by pointer
  // identity.
  std::shared_ptr<EyeLaserInfo> newLaser() { return laser_->GetEyeLaserInfo(); }

  GameFlowManager* flow_ = nullptr;
};

}  // namespace DefaultNamespace::test_support
