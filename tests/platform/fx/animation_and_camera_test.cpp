/*
 * Drives the animator, the walk rig and the follow camera through whole world frames and checks
 * the values and poses that result. Animator parameters are set by name or id, the rig turns them
 * and the character's movement into limb rotations, and the camera trails a target object. Bad
 * input, such as an unknown parameter or a lost target, has to be reported once and not on each
 * call or frame.
 */
#include <cmath>

#include "fx_fixture.h"
#include "platform/fx/animator.h"
#include "platform/fx/follow_camera.h"
#include "platform/fx/walk_rig.h"

namespace platform::testing {
namespace {

class AnimationTest : public FxTest {};

TEST_F(AnimationTest, ParametersByNameAndByIdAgree) {
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [ { "id": 1, "name": "Body", "components": [
    { "type": "Animator", "fields": { "parameters": [ { "name": "ForwardDiffX" }, { "name": "ForwardDiffY", "value": 1 } ] } }
  ] } ] })", "animator"));
  auto* a = world.findComponent<Animator>();
  ASSERT_NE(a, nullptr);
  const int32_t x = Animator::parameterId("ForwardDiffX");
  const int32_t y = Animator::parameterId("ForwardDiffY");
  EXPECT_NE(x, y);
  // The name is assembled at run time, so the id has to depend on the text and not on the address
  // of a literal.
  EXPECT_EQ(x, Animator::parameterId(std::string("Forward") + "DiffX"));
  EXPECT_EQ(a->getFloat(y), 1.0f);
  a->setFloat(x, 0.25f);
  EXPECT_EQ(a->getFloat("ForwardDiffX"), 0.25f);
  a->setFloat("ForwardDiffY", -0.5f);
  EXPECT_EQ(a->getFloat(y), -0.5f);
  EXPECT_EQ(log.count(log::Level::Warning), 0u);

  // An undeclared parameter is ignored and reads as 0; the second call must not add another
  // warning.
  a->setFloat("Speed", 3.0f);
  a->setFloat("Speed", 3.0f);
  EXPECT_EQ(a->getFloat("Speed"), 0.0f);
  // Values that are not finite are refused and 0.25 stays; the two refusals share one warning.
  a->setFloat(x, std::nanf(""));
  a->setFloat(x, INFINITY);
  EXPECT_EQ(a->getFloat(x), 0.25f);
  EXPECT_EQ(log.count(log::Level::Warning, "Speed"), 1u);
  EXPECT_EQ(log.count(log::Level::Warning, "ForwardDiffX"), 1u);
}

// The limbs' local rotations after walking a second at 3 units a second with the given blend.
struct Pose {
  Quat leftLeg, leftArm, body;
};

// Blend and velocity are separate inputs: the blend goes to the animator, while the velocity moves
// the character. At 3 units a second that is 0.06 a frame, or 2.82 over the 47 moving frames.
Pose walk(World& world, Vec2 blend, Vec3 velocity) {
  SceneObject& character = world.createObject("Character");
  auto& animator = character.addComponent<Animator>();
  // Both parameters must be declared here, since setFloat ignores names the animator does not
  // know.
  animator.parameters = {{"ForwardDiffX", 0.0f}, {"ForwardDiffY", 0.0f}};
  auto& rig = character.addComponent<WalkRig>();
  SceneObject& leg = world.createObject("LeftLeg", &character.transform());
  SceneObject& arm = world.createObject("LeftArm", &character.transform());
  SceneObject& body = world.createObject("Torso", &character.transform());
  rig.leftLeg = &leg;
  rig.leftArm = &arm;
  rig.body = &body;
  // One frame without movement lets the components start before the walk begins.
  world.runFrame(0.02f);
  for (int i = 0; i < 47; ++i) {
    animator.setFloat("ForwardDiffX", blend.x);
    animator.setFloat("ForwardDiffY", blend.y);
    character.transform().translate(velocity * 0.02f);
    world.runFrame(0.02f);
  }
  // The rotations are copied out before the character is destroyed, which also clears the world
  // for the next walk.
  Pose p{leg.transform().localRotation(), arm.transform().localRotation(), body.transform().localRotation()};
  world.destroy(character);
  return p;
}

TEST_F(AnimationTest, TheWalkRigSwingsDifferentlyForwardBackwardAndSideways) {
  const Pose forward = walk(world, {0, 1}, {0, 0, 3});
  const Pose backward = walk(world, {0, -1}, {0, 0, -3});
  const Pose sideways = walk(world, {1, 0}, {3, 0, 0});
  const Pose standing = walk(world, {0, 0}, {0, 0, 0});
  // Forward legs swing about the sideways axis (pitch), sideways legs about the forward axis.
  const Vec3 fe = forward.leftLeg.eulerAngles(), se = sideways.leftLeg.eulerAngles();
  // Euler angles may come back as 0 to 360, where a small backward tilt of -10 reads as 350; this
  // maps it back to -10 so that signs and nearness to zero can be tested.
  auto signedAngle = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
  EXPECT_GT(std::fabs(signedAngle(fe.x)), 1.0f);
  EXPECT_NEAR(signedAngle(fe.z), 0.0f, 1e-3f);
  EXPECT_GT(std::fabs(signedAngle(se.z)), 1.0f);
  EXPECT_NEAR(signedAngle(se.x), 0.0f, 1e-3f);
  // Backward runs the cycle the other way and leans back.
  EXPECT_GT(Quat::angle(forward.leftLeg, backward.leftLeg), 1.0f);
  // A positive pitch is a lean forward and a negative one a lean back.
  EXPECT_GT(signedAngle(forward.body.eulerAngles().x), 1.0f);
  EXPECT_LT(signedAngle(backward.body.eulerAngles().x), -1.0f);
  // Standing still, every limb is at rest.
  EXPECT_LT(Quat::angle(standing.leftLeg, Quat::identity()), 1e-3f);
  EXPECT_LT(Quat::angle(standing.leftArm, Quat::identity()), 1e-3f);
}

TEST_F(AnimationTest, AFollowCameraConvergesToItsOffsetAndLooksAtTheTarget) {
  SceneObject& target = world.createObject("Target");
  auto& camera = make<FollowCamera>("Camera");
  camera.target = &target;
  camera.offset = {0, 5, -6};
  camera.damping = 4.0f;
  frames(1);
  EXPECT_EQ(camera.position(), Vec3(0, 5, -6));  // placed at once when it starts
  target.transform().setPosition({10, 0, 0});
  frames(1);
  const float firstGap = Vec3::distance(camera.position(), Vec3(10, 5, -6));
  // The target jumped 10 units, so the camera may cover less than 2 of them in the first frame.
  EXPECT_GT(firstGap, 8.0f);  // damped: it lags behind
  frames(150);
  EXPECT_LT(Vec3::distance(camera.position(), Vec3(10, 5, -6)), 1e-3f);
  // The expected point of aim is one unit above the target's origin. A dot product over 0.9999
  // allows an error of about 0.8 degrees.
  const Vec3 toTarget = (Vec3(10, 1, 0) - camera.position()).normalized();
  EXPECT_GT(Vec3::dot(camera.transform().forward(), toTarget), 0.9999f);

  LogCapture log;
  world.destroy(target);
  frames(3);
  // Three frames without a target still give a single error.
  EXPECT_EQ(log.count(log::Level::Error, "no target"), 1u);
}

}  // namespace
}  // namespace platform::testing
