// The character's movement: camera-relative full-speed targets, the velocity ramp, turning only
// while the motion is sideways, and the walk blend fading after a stop.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/movement_math.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

class Controller : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build({.withBox = false});
    // No ground and no gravity: nothing but the controller moves the character sideways.
    ground->setActive(false);
    playerObject->getComponent<platform::RigidBody>()->setUseGravity(false);
    activate();
    frames(1);
  }
  // The player hands the controller its acceleration every frame; set both so that the next
  // frame uses it whichever runs first.
  void setAcceleration(float a) {
    player->acceleration = a;
    controller->acceleration = a;
  }
  // One frame with the stick held at `stick`, as the joystick's event reports it.
  void step(platform::Vec2 stick, int n = 1) {
    for (int i = 0; i < n; ++i) {
      controller->SetInput(stick);
      frames(1);
    }
  }
  float blendX() const { return animator->getFloat(Player::PlayerController::ForwardDiffX); }
  float blendY() const { return animator->getFloat(Player::PlayerController::ForwardDiffY); }
};

TEST_F(Controller, AnyDeflectionAsksForFullSpeedAwayFromTheCamera) {
  setAcceleration(1e6f);  // reach the target in one frame
  for (float deflection : {0.1f, 1.0f}) {
    step({0, deflection});
    EXPECT_NEAR(controller->currentMoveSpeed().magnitude(), player->moveSpeed, 1e-4f) << deflection;
    EXPECT_NEAR(controller->movement().z, 1.0f, 1e-6f) << "from the camera (behind, at -z) toward the player";
  }
  step({1, 0});
  EXPECT_NEAR(controller->movement().x, 1.0f, 1e-6f) << "the stick's x moves to the right";
}

TEST_F(Controller, ACameraHeldInRightAtTheCharacterStillGivesTheForward) {
  // An obstacle just above the head: the camera's line is blocked at once and it stands at the
  // head, straight above the character, with no horizontal distance to walk away from.
  platform::FollowCamera& follow = *controller->playerCamera;
  follow.avoidObstacles = true;
  follow.offset = {0, 5, -6};
  platform::SceneObject& ceiling = world_->createObject("Ceiling");
  ceiling.layer = platform::layers::kObstacle;
  ceiling.transform().setPosition({0, 2.3f, -0.2f});
  ceiling.addComponent<platform::BoxCollider>().setSize({4, 0.4f, 0.6f});
  frames(1);
  ASSERT_LT(platform::Vec3::distance(follow.position(), playerObject->transform().position() + follow.lineOfSightOffset),
            1e-4f);
  setAcceleration(1e6f);
  step({0, 1});
  EXPECT_NEAR(controller->movement().z, 1.0f, 1e-6f) << "away from where the rig points from";
}

TEST_F(Controller, TheVelocityRampsAtTheAccelerationAndKeepsTheVerticalVelocity) {
  step({0, 1});
  EXPECT_NEAR(controller->currentMoveSpeed().magnitude(), 20.0f * kDt, 1e-6f);
  auto* body = playerObject->getComponent<platform::RigidBody>();
  EXPECT_EQ(body->velocity().x, controller->currentMoveSpeed().x);
  setAcceleration(0.0f);
  const platform::Vec3 held = controller->currentMoveSpeed();
  step({1, 0}, 3);
  EXPECT_EQ(controller->currentMoveSpeed(), held) << "an acceleration of 0 leaves the velocity where it is";
}

TEST_F(Controller, WalkingStraightOnOrAtExactly45Or135DegreesDoesNotTurnTheCharacter) {
  setAcceleration(1e6f);
  const platform::Quat facing = playerObject->transform().rotation();
  step({0, 1}, 3);
  EXPECT_EQ(playerObject->transform().rotation(), facing);
  EXPECT_NEAR(blendY(), 1.0f, 1e-6f);
  EXPECT_TRUE(Player::Movement::TurnsCharacter(45.01f));
  EXPECT_TRUE(Player::Movement::TurnsCharacter(-134.99f));
  for (float a : {45.0f, 135.0f, -45.0f, -135.0f, 0.0f, 180.0f, -180.0f}) EXPECT_FALSE(Player::Movement::TurnsCharacter(a)) << a;
}

TEST_F(Controller, WalkingBackwardGivesTheBlendZeroMinusOneAndNoTurn) {
  setAcceleration(1e6f);
  const platform::Quat facing = playerObject->transform().rotation();
  step({0, -1}, 3);
  EXPECT_EQ(playerObject->transform().rotation(), facing);
  EXPECT_NEAR(blendX(), 0.0f, 1e-6f);
  EXPECT_NEAR(blendY(), -1.0f, 1e-6f);
}

TEST_F(Controller, SidewaysMotionTurnsTheCharacterAt120DegreesASecond) {
  setAcceleration(1e6f);
  step({1, 0});
  EXPECT_NEAR(blendX(), 1.0f, 1e-6f);
  const float turned = platform::Quat::angle(platform::Quat::identity(), playerObject->transform().rotation());
  EXPECT_NEAR(turned, 120.0f * kDt, 1e-3f);
}

TEST_F(Controller, AfterAStopTheBlendFadesToZeroOver02Seconds) {
  setAcceleration(1e6f);
  step({1, 0});
  ASSERT_NEAR(blendX(), 1.0f, 1e-6f);
  step({0, 0});  // the target is zero; the velocity drops in this frame
  EXPECT_NEAR(controller->animatorTimer(), kDt, 1e-7f);
  EXPECT_NEAR(blendX(), 1.0f - kDt / 0.2f, 1e-6f);
  step({0, 0}, 9);
  EXPECT_NEAR(blendX(), 0.0f, 1e-6f);
  step({0, 0}, 3);
  EXPECT_EQ(blendX(), 0.0f);
  EXPECT_EQ(blendY(), 0.0f);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
