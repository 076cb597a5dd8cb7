// Aiming: the stick turns the aim at a rate within its limits; a ray from the eye point finds
// the aim point and passes through the beams and the player.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/aiming_math.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Steers the aim through SetLaser and reads back the angles and the target point. One frame is
// 0.02 s, which the expected angles below rely on.
class Aiming : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build();
    activate();
    // A kinematic body is not moved by gravity or contacts, so the eye point stays put while the
    // aim is measured.
    playerObject->getComponent<platform::RigidBody>()->setKinematic(true);
    frames(1);
  }
  // Holds the stick for n frames, as the joystick's event does once a frame.
  void hold(platform::Vec2 stick, int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      manager->SetLaser(stick);
    }
  }
  platform::Vec3 eyePoint() const { return player->eyePos->position(); }
  platform::Vec3 aimDirection() const { return (manager->laserTarget - eyePoint()).normalized(); }
  float reach() const { return std::max(player->leftConstantLightLengthLimit, player->rightConstantLightLengthLimit); }
  // The box is 0.2 deep, so its near face lies 0.1 before z: a wall at 6 stops a level forward ray
  // at 5.9.
  void wall(const char* name, float z, int layer) {
    platform::SceneObject& o = world_->createObject(name);
    o.layer = layer;
    o.transform().setPosition({0, 1.8f, z});
    o.addComponent<platform::BoxCollider>().setSize({4, 4, 0.2f});
  }
};

TEST_F(Aiming, TheFirstAimIsLevelAlongTheFacingAndStopsAtTheBox) {
  manager->SetLaser({0, 0});
  // The polar angle is measured from straight up, so 90 is level.
  EXPECT_EQ(manager->laserPolarAngle(), 90.0f);
  EXPECT_NEAR(manager->laserTarget.z, 9.0f, 1e-4f);
  EXPECT_NEAR(manager->laserTarget.y, eyePoint().y, 1e-4f);
}

TEST_F(Aiming, HoldingTheStickRightTurns180DegreesASecondUntil90) {
  hold({1, 0}, 10);
  // 10 frames of 0.02 s at 180 degrees a second make 36 degrees. The next 40 would bring the total
  // to 180, but the limit holds it at 90.
  EXPECT_NEAR(manager->laserAzimuthAngle(), 36.0f, 1e-3f);
  hold({1, 0}, 40);
  EXPECT_EQ(manager->laserAzimuthAngle(), 90.0f);
  EXPECT_NEAR(aimDirection().x, 1.0f, 1e-5f);
  hold({-1, 0}, 100);
  EXPECT_EQ(manager->laserAzimuthAngle(), -90.0f);
}

TEST_F(Aiming, HoldingTheStickUpForTwoSecondsRaisesTheAimTo80DegreesAndNoFurther) {
  hold({0, 1}, 100);
  // Polar 10 is 10 degrees off the vertical, which is the 80 degrees of elevation checked through
  // asin below.
  EXPECT_EQ(manager->laserPolarAngle(), 10.0f);
  const platform::Vec3 d = aimDirection();
  EXPECT_NEAR(std::asin(d.y) * platform::math::kRad2Deg, 80.0f, 1e-3f);
  // The way from 10 to the lower limit of 170 is 160 degrees, hence the longer hold.
  hold({0, -1}, 200);
  EXPECT_EQ(manager->laserPolarAngle(), 170.0f);
}

TEST_F(Aiming, AtRestTheAimKeepsItsAnglesAndTurnsWithThePlayer) {
  hold({1, 0}, 5);
  const float turn = manager->laserAzimuthAngle();
  hold({0, 0}, 5);
  EXPECT_EQ(manager->laserAzimuthAngle(), turn);
  // Five frames turned the aim by 18 degrees; a facing of 72 plus those 18 points along +x.
  playerObject->transform().setRotation(platform::Quat::euler(0, 90 - turn, 0));
  hold({0, 0}, 1);
  EXPECT_NEAR(aimDirection().x, 1.0f, 1e-4f) << "facing plus the turn";
}

TEST_F(Aiming, WithNothingInReachTheAimPointIsTheFullLengthAlongTheAim) {
  // Turned round, the player faces away from the box, so the ray meets nothing and ends at the
  // longer of the two beam limits.
  playerObject->transform().setRotation(platform::Quat::euler(0, 180, 0));
  hold({0, 0}, 1);
  const platform::Vec3 expected = eyePoint() + platform::Vec3(0, 0, -1) * reach();
  EXPECT_NEAR((manager->laserTarget - expected).magnitude(), 0.0f, 1e-4f);
}

TEST_F(Aiming, TheLaserAndPlayerLayersNeverBecomeTheAimPoint) {
  // Both walls stand nearer than the box, so a ray that did not skip their layers would stop at
  // 3.9 or 4.9.
  wall("BeamLayerWall", 4.0f, platform::layers::kLaser);
  wall("PlayerLayerWall", 5.0f, platform::layers::kPlayer);
  hold({0, 0}, 1);
  EXPECT_NEAR(manager->laserTarget.z, 9.0f, 1e-4f) << "the box behind them";
  wall("DefaultLayerWall", 6.0f, platform::layers::kDefault);
  hold({0, 0}, 1);
  EXPECT_NEAR(manager->laserTarget.z, 5.9f, 1e-4f);
}

TEST(AimingMath, FacingYawAndDirections) {
  using DefaultNamespace::Aiming::Direction;
  using DefaultNamespace::Aiming::FacingYaw;
  EXPECT_EQ(FacingYaw({0, 0, 1}), 0.0f);
  EXPECT_NEAR(FacingYaw({1, 0, 0}), 90.0f, 1e-4f);
  // Yaw runs from 0 up to 360, so left is 270 and not -90.
  EXPECT_NEAR(FacingYaw({-1, 0, 0}), 270.0f, 1e-4f);
  EXPECT_NEAR(FacingYaw({0, 0, -1}), 180.0f, 1e-4f);
  // A zero vector has no direction; the yaw falls back to 0.
  EXPECT_EQ(FacingYaw({0, 0, 0}), 0.0f);
  const platform::Vec3 up = Direction(10.0f, 0.0f);
  EXPECT_NEAR(up.y, std::cos(10.0f * platform::math::kDeg2Rad), 1e-6f);
  EXPECT_NEAR(Direction(90.0f, 90.0f).x, 1.0f, 1e-6f);
  EXPECT_EQ(DefaultNamespace::Aiming::MaskWithout(8, 9), ~((1u << 8) | (1u << 9)));
  // Layer numbers outside 0 to 31 have no bit in the mask and clear nothing.
  EXPECT_EQ(DefaultNamespace::Aiming::MaskWithout(-1, 40), ~0u);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
