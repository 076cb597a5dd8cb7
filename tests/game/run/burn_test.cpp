// Burn spheres: the roll at the beam ends in every physics step, the pool of ten, and the test
// of a live burn sphere.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Starts each test with no live burns: both probabilities are zero and the beams point at the sky.
// The 100 s lifetime keeps rolled burns from returning during a test, so the live count can only
// rise.
class Burns : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build();
    activate();
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
    player->lightBurnDuration = 100.0;
    player->leftLightBurnProbability = 0.0f;
    player->rightLightBurnProbability = 0.0f;
    aimAtSky();
    frames(2);
  }
  void aimAtBox() { manager->laserTarget = {0, 1.8f, 9.0f}; }
  void aimAtSky() { manager->laserTarget = {0, 30.0f, 9.0f}; }
  // Counts from the pool's fixed size of ten, so it is right only while the pool does not grow.
  int liveBurns() const { return 10 - manager->idleBurnSpheres(); }
};

TEST_F(Burns, ProbabilityOneBurnsEveryStepTheBeamEndTouchesSomethingAndZeroNever) {
  player->leftLightBurnProbability = 1.0f;
  player->rightLightBurnProbability = 0.0f;
  aimAtSky();
  frames(3);
  EXPECT_EQ(liveBurns(), 0) << "no overlap, no burn";
  aimAtBox();
  frames(1);  // the ends move in the frame update; the next step finds the box
  frames(1);
  EXPECT_GE(liveBurns(), 1);
  const int afterOne = liveBurns();
  frames(1);
  EXPECT_EQ(liveBurns(), afterOne + 1) << "one per physics step from the left eye only";
}

TEST_F(Burns, BothEyesRollIndependentlyAndAnEleventhBurnDoesNothing) {
  player->leftLightBurnProbability = 1.0f;
  player->rightLightBurnProbability = 1.0f;
  aimAtBox();
  frames(2);
  // The number of steps that found the box does not matter here: each adds a pair, so the count
  // stays even.
  EXPECT_EQ(liveBurns() % 2, 0) << "two per step";
  // Ten more steps ask for twenty more spheres, well past the ten in the pool.
  frames(10);
  EXPECT_EQ(liveBurns(), 10);
  EXPECT_EQ(world_->findComponents<platform::SphereCollider>().size(), 10u) << "the pool never grows";
}

TEST_F(Burns, ABurnGrowsAtTheBeamEndAndAReturnedSphereIsNoLongerLive) {
  manager->CallBurn({1, 2, 3}, 1.0);
  // Idle spheres are not among the results, so the single one found is the burn just called.
  auto spheres = world_->findComponents<platform::SphereCollider>();
  ASSERT_EQ(spheres.size(), 1u);
  platform::SphereCollider& s = *spheres[0];
  EXPECT_EQ(s.transform().position(), platform::Vec3(1, 2, 3));
  EXPECT_EQ(s.radius(), player->lightBurnRadius);
  EXPECT_TRUE(manager->IsLiveBurnSphere(s.object()));
  // 25 frames of 0.02 s are the 0.5 s of growth; the next 25 complete the lifetime of 1 s.
  frames(25);
  EXPECT_NEAR(s.transform().localScale().x, 1.0f, 1e-6f) << "grown over 0.5 s";
  frames(25);
  EXPECT_FALSE(s.object().activeSelf());
  EXPECT_FALSE(manager->IsLiveBurnSphere(s.object()));
  EXPECT_EQ(manager->idleBurnSpheres(), 10);
  // An object that never came from the pool must be answered with false as well.
  EXPECT_FALSE(manager->IsLiveBurnSphere(*playerObject));
}

TEST_F(Burns, ABadLifetimeIsLoggedAndTheSphereStillReturns) {
  platform::LogCapture log;
  manager->CallBurn({}, -5.0);
  // NaN compares false with every number, so a plain test for a negative lifetime would let it
  // through.
  manager->CallBurn({}, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(log.count(platform::log::Level::Error, "burn lifetime"), 2u);
  frames(2);
  EXPECT_EQ(manager->idleBurnSpheres(), 10);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
