// Explosions, floating damage texts and light coins of the run manager.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Gives the player a known absorb radius of 2 and a fixed place, from which the coin tests measure
// their distances. Effects and coins are followed through the manager's idle counts, which drop on
// use and rise again on return.
class Effects : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build();
    activate();
    player->lightCoinAbsorbRadius = 2.0f;
    // The player stands still, so that distances are exact.
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
    frames(1);
  }
  platform::Vec3 playerAt() const { return player->transform().position(); }
};

TEST_F(Effects, PoolsAreMadeBeforeTheFirstFrame) {
  EXPECT_EQ(manager->idleExplosions(), 10);
  EXPECT_EQ(manager->idleBurnSpheres(), 10);
  EXPECT_EQ(manager->idleLightCoins(), 50);
}

TEST_F(Effects, AnExplosionPlaysAtItsSizeAndReturnsAtScaleOneAfterItsDuration) {
  manager->CallExplosion({1, 2, 3}, 3.0f, 7.0f, GameplayManager::ExplosionFeedbackType::Big);
  EXPECT_EQ(manager->idleExplosions(), 9);
  // Idle effects are not found, so the only result is the explosion just called.
  auto effects = world_->findComponents<W::ParticleEffect>();
  ASSERT_EQ(effects.size(), 1u);
  W::ParticleEffect& e = *effects[0];
  EXPECT_EQ(e.transform().position(), platform::Vec3(1, 2, 3));
  EXPECT_EQ(e.transform().localScale(), platform::Vec3(3, 3, 3));
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(plays(*manager->bigExplosionFeedback), 1);
  EXPECT_EQ(manager->bigExplosionFeedback->playIntensity(), 7.0f);
  EXPECT_EQ(plays(*manager->tinyExplosionFeedback), 0);
  // 50 frames of 0.02 s make up that second.
  frames(50);  // the configured duration, 1 s
  EXPECT_FALSE(e.isPlaying());
  // The scale goes back to one on return, so the size of 3 is not carried into the effect's next
  // use.
  EXPECT_EQ(e.transform().localScale(), platform::Vec3::one());
  EXPECT_FALSE(e.object().activeSelf());
  EXPECT_EQ(manager->idleExplosions(), 10);
}

TEST_F(Effects, AnUnknownExplosionFeedbackTypeIsLoggedAndTheExplosionStillPlaysAndReturns) {
  platform::LogCapture log;
  // The cast produces a value outside the known types. It must cost only the feedback: the
  // explosion is still taken from the pool, leaving 9 idle, and comes back later.
  manager->CallExplosion({}, 1.0f, 5.0f, static_cast<GameplayManager::ExplosionFeedbackType>(7));
  EXPECT_EQ(log.count(platform::log::Level::Error, "explosion feedback type 7"), 1u);
  EXPECT_EQ(plays(*manager->bigExplosionFeedback) + plays(*manager->tinyExplosionFeedback), 0);
  EXPECT_EQ(manager->idleExplosions(), 9);
  frames(51);
  EXPECT_EQ(manager->idleExplosions(), 10);
}

TEST_F(Effects, TheExplosionPoolGrowsWhenAllAreInUse) {
  // Twelve calls on a pool of ten force two more effects to be made. They stay in the pool
  // afterwards, so 12 are idle at the end.
  for (int i = 0; i < 12; ++i) manager->CallExplosion({}, 1.0f, 5.0f, GameplayManager::ExplosionFeedbackType::Tiny);
  EXPECT_EQ(world_->findComponents<W::ParticleEffect>().size(), 12u);
  frames(51);
  EXPECT_EQ(manager->idleExplosions(), 12);
}

TEST_F(Effects, AFloatingTextSetsTheTextAndTheSpawnerRanges) {
  // The scale equals the intensity but is held between 40 and 100: 20 is raised to 40, 250 is cut
  // to 100, and 64 passes unchanged.
  struct Case {
    float intensity, scale;
  } cases[] = {{20, 40}, {250, 100}, {64, 64}};
  for (const Case& c : cases) {
    manager->CallFloatingText({1, 2, 3}, "12.50", c.intensity, {9, 2, 9});
    EXPECT_EQ(floatingText().floatingText()->text, "12.50");
    const W::FloatingTextSpawner& s = *manager->floatingTextSpawner;
    EXPECT_EQ(s.scaleMinAtFullIntensity, c.scale) << c.intensity;
    EXPECT_EQ(s.scaleMaxAtFullIntensity, c.scale) << c.intensity;
    // Equal minimum and maximum leave the spawner no room to scatter, so the text appears exactly
    // at the given position.
    EXPECT_EQ(s.spawnOffsetMin, platform::Vec3(1, 2, 3));
    EXPECT_EQ(s.spawnOffsetMax, platform::Vec3(1, 2, 3));
    // These two bounds are the same for all three intensities, unlike the scale.
    EXPECT_FLOAT_EQ(s.verticalMoveMinAtFullIntensity, 0.4f);
    EXPECT_FLOAT_EQ(s.verticalMoveMaxAtFullIntensity, 1.0f);
    EXPECT_EQ(floatingText().playIntensity(), c.intensity);
  }
  manager->CallDamageFeedback(4.0f);
  EXPECT_EQ(plays(*manager->damageFeedback), 1);
  EXPECT_EQ(manager->damageFeedback->playPosition(), manager->transform().position());
}

TEST_F(Effects, CoinsExactlyAtTheAbsorbRadiusStayAndJustInsideAreAbsorbed) {
  const platform::Vec3 p = playerAt();
  manager->SpawnLightCoin(p + platform::Vec3(2.0f, 0, 0), 1);                       // exactly at the radius
  // nextafter gives the largest float below 2. Together with the coin at exactly 2 it pins the
  // comparison as strictly less than the radius.
  manager->SpawnLightCoin(p + platform::Vec3(0, 0, std::nextafter(2.0f, 0.0f)), 1);  // just inside
  // This coin follows another absorbed one in the list, so a pass that skipped an element after
  // removing one would miss it.
  manager->SpawnLightCoin(p + platform::Vec3(0, 0, 1.0f), 1);                       // its neighbour, inside
  ASSERT_EQ(manager->activeLightCoins().size(), 3u);
  EXPECT_EQ(plays(*coinTemplate), 0);
  EXPECT_EQ(plays(*manager->activeLightCoins()[0]), 1) << "each coin plays its own feedback";
  frames(1);
  EXPECT_EQ(manager->earnedLightCoins, 2) << "both neighbours are absorbed in one pass";
  EXPECT_EQ(manager->activeLightCoins().size(), 1u);
  EXPECT_EQ(manager->earnedCoinText->text, "2");
  EXPECT_EQ(plays(*manager->absorbLightCoinFeedback), 2);
  // Three coins left the pool of 50 and the two absorbed ones came back, which makes 49.
  EXPECT_EQ(manager->idleLightCoins(), 49);
}

TEST_F(Effects, ACoinBelowMinusTenIsAbsorbedAndCountedWithoutFeedback) {
  // Both coins are far outside the absorb radius, so only the height rule can take them. At
  // exactly -10 a coin stays; at -10.01 it is absorbed.
  manager->SpawnLightCoin({50, -10.0f, 50}, 1);
  manager->SpawnLightCoin({50, -10.01f, 50}, 1);
  frames(1);
  EXPECT_EQ(manager->earnedLightCoins, 1);
  EXPECT_EQ(plays(*manager->absorbLightCoinFeedback), 0);
  EXPECT_EQ(manager->activeLightCoins().size(), 1u);
}

TEST_F(Effects, SpawningNoCoinsOrANegativeCountSpawnsNothing) {
  manager->SpawnLightCoin({}, 0);
  // A negative count must act like zero and take nothing from the pool.
  manager->SpawnLightCoin({}, -3);
  EXPECT_TRUE(manager->activeLightCoins().empty());
  EXPECT_EQ(manager->idleLightCoins(), 50);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
