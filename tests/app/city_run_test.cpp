// The test city played headless for two minutes of game time with the character walking a
// square: the stage's and the traffic's invariants hold in every frame, and once the city
// around the path is built nothing more is made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "game/run/stage_controller.h"
#include "game/run/tank_enemy.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace app {
namespace {

using DefaultNamespace::SceneCollidable;
using DefaultNamespace::StageController;

// Returns a failure text, or "" when the stage and its traffic are as they must be.
std::string brokenInvariant(const StageController& stage, const std::vector<SceneCollidable*>& allCars) {
  std::set<std::pair<int, int>> active;
  for (const auto& c : stage.activeChunks) {
    if (!active.insert({c.x, c.y}).second) return "a chunk is active twice";
    if (!stage.chunks.count(c)) return "an active chunk was never built";
    if (std::abs(c.x - stage.currentChunkPos.x) > 1 || std::abs(c.y - stage.currentChunkPos.y) > 1)
      return "an active chunk outside the window";
  }
  if (active.size() != 9) return "not nine active chunks";
  std::multiset<const platform::Transform*> points;
  for (const auto& p : stage.carSpawnPoints) points.insert(p.get());
  std::multiset<const platform::Transform*> expected;
  for (const auto& [coordinate, chunk] : stage.chunks) {
    const bool isActive = active.count({coordinate.x, coordinate.y}) != 0;
    if (chunk.chunkTransform->object().activeSelf() != isActive) return "a chunk object's state is wrong";
    if (isActive)
      for (const auto& c : chunk.crossRoads) expected.insert(c.get());
  }
  if (points != expected) return "the spawn points are not the active chunks' crossroads once each";
  if (static_cast<std::int32_t>(stage.activeCars.size()) > stage.maxCarCount) return "more cars than the cap";
  if (stage.carMapSizes() != 3 * stage.activeCars.size()) return "the maps do not match the cars on the road";
  std::set<const SceneCollidable*> onRoad;
  for (const auto& car : stage.activeCars) {
    const SceneCollidable* c = car.get();
    if (!c || !onRoad.insert(c).second) return "a car on the road twice or gone";
    if (!stage.carSpeedOf(c)) return "a car on the road without its entries";
    if (c->onActivation.runtimeListenerCount() != 1) return "a car on the road without exactly one listener";
  }
  for (const SceneCollidable* c : allCars)
    if (!onRoad.count(c) && c->onActivation.runtimeListenerCount() != 0) return "a car off the road keeps a listener";
  return "";
}

// Every object but the pooled copies (pools grow with what is in use at once).
std::size_t treeSize(const platform::Transform& t) {
  std::size_t n = 1;
  for (const platform::Transform* child : t.children()) n += treeSize(*child);
  return n;
}
std::size_t objectsOutsidePools(platform::World& world) {
  std::size_t pooled = 0;
  for (platform::SceneObject* root : world.rootObjects())
    if (root->name.rfind("ObjectPool ", 0) == 0) pooled += treeSize(root->transform());
  return world.objects().size() - pooled;
}

TEST(CityRun, TwoMinutesOfWalkingASquareKeepTheCityWhole) {
  const auto folder = std::filesystem::temp_directory_path() / ("city-run-test-" + std::to_string(::getpid()));
  platform::paths::setPersistentDataPath(folder.string());
  registerAllComponents();
  {
    platform::LogCapture log;
    platform::World world;
    Options options;
    options.scene = "city_test";
    configureWorld(world, options);
    ASSERT_TRUE(world.loadScene("city_test"));
    auto* manager = DefaultNamespace::GameplayManager::Instance.get();
    auto* stage = StageController::Instance.get();
    ASSERT_TRUE(manager && stage);
    constexpr float kDt = 0.02f;
    world.runFrame(kDt);
    Player::PlayerLogic* player = manager->playerLogic.get();
    ASSERT_NE(player, nullptr);
    player->leftConstantLightDamage = {500, 500};
    player->object().getComponent<platform::RigidBody>()->setKinematic(true);
    std::vector<SceneCollidable*> cars;
    for (platform::Transform* t : stage->carPool->holder()->transform().children())
      cars.push_back(t->object().getComponent<SceneCollidable>());
    EXPECT_EQ(cars.size(), 20u);

    // A square of side 90 around the start, at 6 units a second: one lap in 60 s.
    const platform::Vec3 corners[] = {{0, 1, 0}, {90, 1, 0}, {90, 1, 90}, {0, 1, 90}};
    constexpr float kSpeed = 6.0f;
    float travelled = 0.0f;
    std::size_t objectsAfterFirstLap = 0;
    std::size_t chunksAfterFirstLap = 0;
    int destroyedSeen = 0;
    for (int frame = 1; frame <= 6000; ++frame) {
      travelled += kSpeed * kDt;
      const float along = std::fmod(travelled, 360.0f);
      const int side = static_cast<int>(along / 90.0f);
      const platform::Vec3 a = corners[side], b = corners[(side + 1) % 4];
      player->transform().setPosition(platform::Vec3::lerp(a, b, (along - 90.0f * static_cast<float>(side)) / 90.0f));
      // Kept alive: this run is about the city, not about the tanks' aim.
      if (player->currentHealth() < 50.0f) player->ReceiveDamage(-100.0f);
      world.runFrame(kDt);
      ASSERT_EQ(brokenInvariant(*stage, cars), "") << "frame " << frame;
      for (SceneCollidable* c : cars) destroyedSeen += c->isDestroyed() ? 1 : 0;
      for (const auto& c : stage->activeCars) ASSERT_FALSE(c->isDestroyed()) << "a destroyed car on the road";
      // Now and then a car on the road is shot to pieces: it leaves, waits and is reused.
      if (frame % 400 == 0 && !stage->activeCars.empty()) {
        platform::Collision hit;
        hit.object = player->leftConstantLight.get();
        stage->activeCars.back()->onCollisionStay(hit);
      }
      if (frame == 3500) {  // past the first lap and both waves
        objectsAfterFirstLap = objectsOutsidePools(world);
        chunksAfterFirstLap = stage->chunks.size();
      }
    }
    EXPECT_FALSE(manager->isGameOver());
    EXPECT_EQ(stage->chunks.size(), chunksAfterFirstLap) << "the second lap builds nothing";
    // Pools grow with what is in use (light coins lying about, cars waiting out their delay);
    // nothing else is made.
    EXPECT_EQ(objectsOutsidePools(world), objectsAfterFirstLap);
    const auto tanks = world.findComponents<DefaultNamespace::TankEnemy>().size();
    EXPECT_GE(tanks, 2u + 4u);
    EXPECT_LE(tanks, 3u + 5u);
    EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
    std::printf("city run: %zu chunks built, %zu objects, %zu tanks, %d car-frames destroyed, score %g\n",
                stage->chunks.size(), world.objects().size(), tanks, destroyedSeen, static_cast<double>(manager->score));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
