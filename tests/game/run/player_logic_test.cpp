// The player: stats from the equipment, the beams at the aim point, health and the health bar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/run/beam_math.h"
#include "platform/core/log.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Drives a player built by the scene fixture through whole frames and compares it with the
// equipment, the aim point, the health bar and the end of the run. Tests that accept the default
// setup call start; those that must change fields before the creation steps run call build and
// activate themselves. The beam pose and pool size tests call the math directly and need no scene.
// Expected frame counts rest on the fixture's step of 0.02 s.
class PlayerLogicTest : public RunSceneTest {
 protected:
  void start(RunSceneOptions o = {}) {
    build(o);
    activate();
    // A kinematic body is not moved by gravity or contacts, so the eyes stay where the expected
    // positions are computed from.
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
  }
};

TEST_F(PlayerLogicTest, TakesItsStatsFromTheEquipmentButKeepsItsOwnAcceleration) {
  start();
  const PlayerEquipment& e = GameFlowManager::Instance->saveData.playerEquipment;
  EXPECT_EQ(player->health, e.body.health);
  EXPECT_EQ(player->moveSpeed, e.body.speed);
  EXPECT_EQ(player->impactDamage, e.body.impactDamage);
  EXPECT_EQ(player->lightCoinAbsorbRadius, e.body.lightCoinAbsorbRadius);
  EXPECT_EQ(player->leftConstantLightDamage, e.leftEyeLaser->damage);
  EXPECT_EQ(player->rightConstantLightLengthLimit, e.rightEyeLaser->lengthLimit);
  EXPECT_EQ(player->rightLightBurnProbability, e.rightEyeLaser->burnProbability);
  // The fixture's own 20; the equipment read at activation must not replace it.
  EXPECT_EQ(player->acceleration, 20.0f);
  EXPECT_EQ(player->currentHealth(), player->health);
  // The stats above are present after activation alone; what the manager and the controller hold
  // is compared after a frame.
  frames(1);
  EXPECT_EQ(manager->playerLogic.get(), player);
  EXPECT_EQ(controller->maxSpeed, player->moveSpeed);
  EXPECT_EQ(controller->acceleration, 20.0f);
}

TEST_F(PlayerLogicTest, WithoutTheGameFlowObjectItRunsOnTheScenesValues) {
  platform::LogCapture log;
  build({.withGameFlow = false});
  // Written between build and activate, so that the creation steps already find these values.
  player->moveSpeed = 3.0f;
  manager->timeLeft = 100.0;
  activate();
  EXPECT_EQ(log.count(platform::log::Level::Warning, "GameFlowManager is null"), 2u);
  frames(1);
  EXPECT_EQ(controller->maxSpeed, 3.0f);
  EXPECT_EQ(controller->acceleration, 20.0f);
  EXPECT_EQ(player->health, 100.0f);
}

TEST_F(PlayerLogicTest, MakesBothBeamsAndEffectsFromTheTemplatesAtTheEyes) {
  start();
  ASSERT_TRUE(player->leftConstantLight && player->rightConstantLight);
  ASSERT_TRUE(player->leftConstantLightEffect() && player->rightConstantLightEffect());
  EXPECT_EQ(player->leftConstantLight->layer, platform::layers::kLaser);
  EXPECT_EQ(player->leftConstantLight->tag, "Player");
  // Without a parent the beams do not follow the player's transform, so their pose has to be set
  // anew in each frame.
  EXPECT_EQ(player->leftConstantLight->transform().parent(), nullptr);
  EXPECT_EQ(player->rightConstantLight->transform().position(), player->rightEyePos->position());
}

TEST_F(PlayerLogicTest, EachFrameTheBeamsPointAtTheAimPointWithinTheirLimits) {
  start();
  // Set after start, because activation fills the limits from the equipment. The eyes are at z 0.2
  // and the target at z 20, about 19.8 away: beyond the left limit of 5, within the right one of
  // 50.
  player->leftConstantLightLengthLimit = 5.0f;
  player->rightConstantLightLengthLimit = 50.0f;
  frames(1);
  manager->laserTarget = {0, 1.8f, 20};
  frames(1);
  const platform::Vec3 left = player->leftEyePos->position();
  const platform::Vec3 right = player->rightEyePos->position();
  const platform::Vec3 target = manager->laserTarget;
  platform::SceneObject& l = *player->leftConstantLight;
  EXPECT_FLOAT_EQ(l.transform().localScale().z, 5.0f) << "a far aim point: exactly the limit";
  EXPECT_EQ(l.transform().localScale().x, 0.1f);
  EXPECT_LT((player->leftConstantLightEffect()->transform().position() - (left + (target - left).normalized() * 5.0f)).magnitude(), 1e-5f);
  EXPECT_LT((player->rightConstantLightEffect()->transform().position() - target).magnitude(), 1e-5f) << "a near aim point: it ends on it";
  EXPECT_LT((player->rightConstantLightDirection() - (target - right).normalized()).magnitude(), 1e-6f);
  EXPECT_LT((player->rightConstantLight->transform().forward() - (target - right).normalized()).magnitude(), 1e-5f);
}

TEST(BeamPose, LengthAndDirectionCases) {
  using Player::Beams::PoseFor;
  // The third case keeps its tiny length but has a zero direction, so no rotation is derived from
  // a vector too short to normalize.
  struct Case {
    platform::Vec3 eye, target;
    float limit;
    float length;
    platform::Vec3 direction;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, 4, 4, {0, 0, 1}},
      {{0, 0, 0}, {0, 3, 0}, 4, 3, {0, 1, 0}},
      {{1, 1, 1}, {1, 1, 1.000005f}, 4, 0.000005f, {0, 0, 0}},  // within 0.00001 of the eye
      {{0, 0, 0}, {0, 0, 0}, 4, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto pose = PoseFor(c.eye, c.target, c.limit);
    EXPECT_NEAR(pose.length, c.length, 1e-6f);
    EXPECT_EQ(pose.direction, c.direction);
    EXPECT_EQ(pose.beamScale.z, pose.length);
    if (c.direction == platform::Vec3::zero()) {
      EXPECT_EQ(pose.beamRotation, platform::Quat::identity()) << "the neutral rotation";
      EXPECT_EQ(pose.endPosition, c.eye) << "the end effect sits at the eye";
    }
  }
}

TEST_F(PlayerLogicTest, HealingAboveFullHealthIsKeptAndTheNextBarUpdateShowsAFractionAboveOne) {
  start();
  // Without the drain, the healing below is the only change to the health.
  player->naturalBloodLossSpeed = 0.0f;
  frames(1);
  EXPECT_EQ(manager->healthProgressBar->value(), 1.0f) << "the first pass runs at start";
  player->GetLaserDamage(100.0f);
  EXPECT_EQ(player->currentHealth(), player->health + 100.0f * player->damageToHealthRatio);
  // 49 frames are 0.98 s, just short of the next refresh; the 50th completes the second.
  frames(49);
  EXPECT_EQ(manager->healthProgressBar->value(), 1.0f) << "refreshed once a second";
  frames(1);
  EXPECT_GT(manager->healthProgressBar->value(), 1.0f);
}

TEST_F(PlayerLogicTest, ADrainThatLandsExactlyOnZeroEndsTheRun) {
  start();
  frames(1);
  player->ReceiveDamage(player->currentHealth() - 1.0f);  // 1 left
  // 50 per second times 0.02 s takes exactly the 1 that is left, so the end of the run must
  // include zero itself and not only values below it.
  player->naturalBloodLossSpeed = 50.0f;                   // 1 per 0.02 s frame
  frames(1);
  EXPECT_EQ(player->currentHealth(), 0.0f);
  EXPECT_TRUE(manager->isGameOver());
  frames(3);
  EXPECT_LT(player->currentHealth(), 0.0f) << "the drain goes on below zero";
}

TEST_F(PlayerLogicTest, DestroyingThePlayerEndsTheHealthBarLoop) {
  start();
  player->naturalBloodLossSpeed = 0.0f;
  frames(1);
  // A marker that a living loop would overwrite: 120 frames are 2.4 s, enough for two refreshes.
  manager->healthProgressBar->setValue(-5.0f);
  world_->destroy(*playerObject);
  frames(120);
  EXPECT_EQ(manager->healthProgressBar->value(), -5.0f);
}

TEST(RapidLightPool, SizeFromTheQuotientClampedAndCapped) {
  platform::LogCapture log;
  // The quotient is cut, not rounded: 1.0 / 0.3 gives 3. Quotients that are negative, infinite or
  // not a number give 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double existTime, interval;
    std::int32_t size;
  } cases[] = {
      {2.0, 0.5, 4},  {1.0, 0.3, 3},     {0.0, 0.0, 0},  {1.0, 0.0, 0},      {-1.0, 0.5, 0},
      {1.0, 1e-9, Player::kMaxRapidLights}, {1e20, 1e-10, Player::kMaxRapidLights}, {1e300, 1e-300, 0},
      {nan, 1.0, 0},  {1000.0, 1.0, 1000}, {1001.0, 1.0, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(Player::RapidLightPoolSize(c.existTime, c.interval), c.size) << c.existTime << " / " << c.interval;
  // The three capped cases warn: quotients 1e9, 1e30 and 1001. 1000 is still within the cap, and
  // 1e300 / 1e-300 overflows to infinity, which gives 0 without a warning.
  EXPECT_EQ(log.count(platform::log::Level::Warning, "rapid lights asked for"), 3u);
}

TEST_F(PlayerLogicTest, ARapidLightIntervalOfZeroGivesAnEmptyPool) {
  build();
  player->rapidLightInterval = 0.0;
  activate();
  // The pool object exists even when it holds nothing, so its count can be asked for.
  ASSERT_TRUE(player->RapidLightPool);
  EXPECT_EQ(player->RapidLightPool->Count(), 0);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
