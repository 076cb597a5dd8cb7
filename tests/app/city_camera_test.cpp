// The city played headless by the automatic player: its follow camera never stands inside a
// building and always keeps a clear line to the character.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/autoplayer.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "scratch_game_state.h"
#include "game/progression/game_flow_manager.h"
#include "game/run/gameplay_manager.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/follow_camera.h"
#include "platform/io/paths.h"
#include "platform/physics/physics_world.h"

namespace app {
namespace {

TEST(CityCamera, ThirtySecondsOfPlayKeepTheCameraOutOfTheBuildingsWithAClearLine) {
  const ScratchGameState scratch("city-camera-test");
  registerAllComponents();
  {
    platform::World world;
    Options options;
    options.seed = 1;
    configureWorld(world, options);
    ASSERT_TRUE(world.loadScene("city"));
    auto cameras = world.findComponents<platform::FollowCamera>();
    ASSERT_EQ(cameras.size(), 1u);
    platform::FollowCamera& camera = *cameras.front();
    ASSERT_TRUE(camera.avoidObstacles) << "the city opts in";
    // Loose pieces count as obstacles too, but they move: what must never happen is a camera
    // inside a building or a building between it and the character.
    const uint32_t buildings = camera.obstacleLayers & platform::layers::bit(platform::layers::kObstacle);
    ASSERT_NE(buildings, 0u) << "the camera keeps out of the buildings' layer";
    auto& physics = world.service<platform::PhysicsWorld>();
    const auto& shakes = world.service<platform::EffectsService>().shakes();
    AutoPlayer player;
    int heldIn = 0;
    for (int frame = 0; frame < 1800; ++frame) {
      player.beforeFrame(world);
      world.runFrame(1.0f / 60.0f);
      player.afterFrame(world, 0.0);
      platform::SceneObject* target = camera.target.get();
      ASSERT_TRUE(target);
      ASSERT_TRUE(physics.overlapSphere(camera.position(), 0.01f, buildings, platform::QueryTriggers::Ignore).empty())
          << "inside a building at frame " << frame;
      // Where the rig put it: a shake adds a few centimetres on top afterwards.
      const platform::Vec3 placed = camera.position() - shakes.offsetOf(camera.object());
      if (frame == 0) {
        ASSERT_FALSE(physics.overlapSphere(target->transform().position(), 50.0f, buildings).empty())
            << "the city's buildings stand on the camera's obstacle layer";
      }
      heldIn += platform::Vec3::distance(placed, camera.followPosition()) > 1e-3f;
      const platform::Vec3 from = target->transform().position() + camera.lineOfSightOffset;
      const platform::Vec3 line = placed - from;
      ASSERT_FALSE(physics.raycast(from, line.normalized(), line.magnitude(), buildings, platform::QueryTriggers::Ignore))
          << "the line to the character is blocked at frame " << frame;
    }
    EXPECT_GT(heldIn, 0) << "walking among the buildings, the camera was held in";
  }
}

}  // namespace
}  // namespace app
