// Tanks and their waves.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "stage_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Builds tanks by hand or lets the stage spawn them in waves, and then steps frames. The hand-made
// tanks deal 1 damage a hit and stand still, so the health a player loses is the number of
// attacks.
class Tanks : public StageTest {
 protected:
  TankEnemy& makeTank(platform::Vec3 at, float range, double interval) {
    platform::SceneObject& o = world_->createObject("Tank");
    // Inactive while it is set up: the component's fields have their final values by the time the
    // object is switched on.
    o.setActive(false);
    o.transform().setPosition(at);
    TankEnemy& t = o.addComponent<TankEnemy>();
    t.attackRange = range;
    t.attackInterval = interval;
    t.damageRange = {1, 1};
    // A speed of 0 keeps the distance to the player as the test set it.
    t.speedRange = {0, 0};
    t.turret = &world_->createObject("Turret", &o.transform()).transform();
    o.setActive(true);
    return t;
  }

  platform::SceneObject& tankTemplate() {
    platform::SceneObject& t = world_->createTemplate("Tank");
    TankEnemy& tank = t.addComponent<TankEnemy>();
    // No distance is inside a range of 0, because a character exactly at the range is not
    // attacked. Spawned tanks therefore leave the player alone.
    tank.attackRange = 0.0f;
    return t;
  }
  std::size_t tanks() const { return world_->findComponents<TankEnemy>().size(); }
  // Call it between makeStage and start. Waves are appended in the order given, sorted or not.
  void schedule(std::vector<std::pair<double, ValueRange>> waves) {
    stage->tankEnemyWave.enemyTemplate = &tankTemplate();
    for (auto [time, range] : waves) stage->tankEnemyWave.waves.push_back({time, range});
  }
};

TEST_F(Tanks, ACharacterExactlyAtTheRangeIsNotAttacked) {
  build({.withBox = false});
  activate();
  // A kinematic body is not moved by gravity or pushes, so the position read below stays true.
  playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
  frames(1);
  const platform::Vec3 p = player->transform().position();
  // The distance and the range are both 10. With an interval of 0, a tank that counted this as in
  // range would take health in the five frames.
  makeTank(p + platform::Vec3(0, 0, 10), 10.0f, 0.0);
  const float before = player->currentHealth();
  player->naturalBloodLossSpeed = 0.0f;
  frames(5);
  EXPECT_EQ(player->currentHealth(), before);
}

TEST_F(Tanks, AnIntervalOfZeroAttacksInEveryFrameInRangeAndTheTurretFollows) {
  build({.withBox = false});
  activate();
  playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
  player->naturalBloodLossSpeed = 0.0f;
  frames(1);
  const platform::Vec3 p = player->transform().position();
  TankEnemy& t = makeTank(p + platform::Vec3(5, 0, 0), 10.0f, 0.0);
  frames(1);  // the tank is created, then attacks in each frame
  const float before = player->currentHealth();
  frames(4);
  // Four frames with one attack of 1 damage in each.
  EXPECT_FLOAT_EQ(before - player->currentHealth(), 4.0f);
  const platform::Vec3 f = t.turret->forward();
  // The tank stands 5 along +x from the player, so a turret that faces the player looks along -x.
  EXPECT_NEAR(f.x, -1.0f, 1e-5f);
}

TEST_F(Tanks, TheTimerRunsDownOnlyInRange) {
  build({.withBox = false});
  activate();
  playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
  player->naturalBloodLossSpeed = 0.0f;
  frames(1);
  const platform::Vec3 p = player->transform().position();
  TankEnemy& t = makeTank(p + platform::Vec3(5, 0, 0), 10.0f, 0.1);
  const float before = player->currentHealth();
  // Frames of 0.02f add up just short of 0.1 in five frames: zero or below after six, the attack
  // in the frame after.
  frames(6);
  EXPECT_EQ(player->currentHealth(), before);
  frames(1);
  EXPECT_FLOAT_EQ(before - player->currentHealth(), 1.0f);
  // Compared exactly: the attack puts the timer back to the full interval. Adding 0.1 to the
  // overrun value of about -0.02 would leave 0.08.
  EXPECT_EQ(t.attackTimer(), 0.1);
  // The player is 5 away and now out of range. Twenty frames are 0.4 s, four intervals, and the
  // timer must not move in them.
  t.attackRange = 1.0f;
  frames(20);
  EXPECT_EQ(t.attackTimer(), 0.1);
}

TEST_F(Tanks, WavesComeAtTheirOwnTimesInAnyOrder) {
  makeStage();
  // Out of order and with 0.1 twice, so neither sorting nor distinct times can be relied on. The
  // running total is 1, then 1+3+1 = 5, then 5 again, then 6.
  schedule({{0.5, {1, 1}}, {0.1, {2.5f, 2.5f}}, {0.3, {0, 0}}, {0.1, {1, 1}}, {0.0, {1, 1}}});
  start();
  frames(1);
  EXPECT_EQ(tanks(), 0u);  // a wave of time 0 comes one frame after the start
  frames(1);
  EXPECT_EQ(tanks(), 1u);
  frames(4);  // 0.1 s after the start, both waves of that time: [2.5, 2.5] brings three, [1, 1] one
  EXPECT_EQ(tanks(), 5u);
  frames(12);  // 0.3 s: [0, 0] brings none
  EXPECT_EQ(tanks(), 5u);
  frames(20);
  EXPECT_EQ(tanks(), 6u);
  for (TankEnemy* tank : world_->findComponents<TankEnemy>()) {
    EXPECT_EQ(tank->transform().parent(), nullptr);
    EXPECT_EQ(tank->transform().rotation(), platform::Quat::identity());
  }
}

// The number drawn is rounded up: 2.5 gives 3 and a whole 1 stays 1, so draws between 3 and 5 give
// 4 or 5.
TEST_F(Tanks, ARangeOfThreeToFiveBringsFourOrFive) {
  std::set<std::size_t> seen;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    makeStage();
    // Fixed seeds make the draws repeatable, and twelve of them are enough for both counts to turn
    // up.
    world_->random().setSeed(seed);
    schedule({{0.0, {3, 5}}});
    start();
    frames(2);
    seen.insert(tanks());
    // The next round calls makeStage again inside the same test, so the static instance is cleared
    // by hand here.
    StageController::Instance.reset();
  }
  EXPECT_EQ(seen, (std::set<std::size_t>{4, 5}));
}

TEST_F(Tanks, ANegativeTimeCountsAsZeroAndAHugeRangeIsCapped) {
  makeStage();
  schedule({{-2.0, {1, 1}}, {0.0, {5000, 5000}}});
  // In place before start, so that warnings given at the start are counted as well as later ones.
  platform::LogCapture log;
  start();
  frames(2);
  EXPECT_EQ(log.count(platform::log::Level::Warning, "spawnTime"), 1u);
  EXPECT_EQ(log.count(platform::log::Level::Warning, "1000"), 1u);
  // One tank from the wave at -2, which arrives together with the wave at 0, and 1000 of the 5000
  // asked for.
  EXPECT_EQ(tanks(), 1u + 1000u);
}

TEST_F(Tanks, AllTanksLandOnTheNearestCrossroadWhenEveryPointIsTooClose) {
  makeStage();
  // With a radius of 1e6 every spawn point is too close. The place used instead does not vary from
  // tank to tank, hence the exact comparison of positions.
  stage->noSpawnRadius = 1e6f;
  schedule({{0.0, {3, 3}}});
  start();
  frames(2);
  auto all = world_->findComponents<TankEnemy>();
  ASSERT_EQ(all.size(), 3u);
  for (TankEnemy* t : all) EXPECT_EQ(t->transform().position(), all[0]->transform().position());
}

}  // namespace
}  // namespace DefaultNamespace::test_support
