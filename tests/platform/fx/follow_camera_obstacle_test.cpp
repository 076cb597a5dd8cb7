// A follow camera that keeps a clear line to its target: in front of what blocks it at once,
// back out at the damping rate, and exactly the plain follow where nothing of its layers is in
// the way.
#include <cmath>
#include <optional>

#include "fx_fixture.h"
#include "platform/fx/follow_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

namespace platform::testing {
namespace {

constexpr Vec3 kOffset{0, 5, -6};
constexpr Vec3 kLineStart{0, 1, 0};  // the target at the origin, plus the line-of-sight offset
constexpr float kWallNearFace = -2.75f;

class FollowCameraObstacleTest : public FxTest {
 protected:
  SceneObject& target = world.createObject("Target");

  FollowCamera& camera(bool avoid) {
    auto& c = make<FollowCamera>(avoid ? "AvoidingCamera" : "PlainCamera");
    c.target = &target;
    c.offset = kOffset;
    c.damping = 4.0f;
    c.avoidObstacles = avoid;
    c.lineOfSightOffset = {0, 1, 0};
    return c;
  }
  // A wall across the line from the target to its camera, 0.5 thick, its near face at z = -2.75.
  SceneObject& wall(int layer = layers::kObstacle, float z = -3.0f, bool trigger = false) {
    SceneObject& w = world.createObject("Wall");
    w.layer = layer;
    w.transform().setPosition({0, 3, z});
    auto& box = w.addComponent<BoxCollider>();
    box.setSize({10, 10, 0.5f});
    box.setTrigger(trigger);
    return w;
  }
  // Whether anything solid of any layer lies between the line's start and the camera.
  bool lineIsClear(const FollowCamera& c) {
    const Vec3 to = c.position() - kLineStart;
    return !world.service<PhysicsWorld>().raycast(kLineStart, to.normalized(), to.magnitude(), layers::kAllLayers,
                                                  QueryTriggers::Ignore);
  }
};

TEST_F(FollowCameraObstacleTest, AWallInTheWayKeepsTheCameraOnTheTargetsSideARadiusAway) {
  wall();
  FollowCamera& c = camera(true);
  for (int frame = 0; frame < 60; ++frame) {
    frames(1);
    ASSERT_GT(c.position().z, kWallNearFace) << "frame " << frame;
    ASSERT_TRUE(lineIsClear(c)) << "frame " << frame;
  }
  // On the line to where it wants to be, where the swept box meets the wall's face: the radius
  // (and a few centimetres) short of it.
  const Vec3 along = (kOffset - kLineStart).normalized();
  const float touch = (kWallNearFace + c.obstacleRadius - kLineStart.z) / along.z;
  EXPECT_LT(Vec3::distance(c.position(), kLineStart + along * touch), 0.1f);
  EXPECT_GE(c.position().z, kWallNearFace + c.obstacleRadius);
  EXPECT_LT(Vec3::distance(c.position(), kLineStart + along * Vec3::dot(c.position() - kLineStart, along)), 1e-4f)
      << "on the line";
  EXPECT_EQ(c.followPosition(), kOffset) << "where it would stand, for camera-relative controls";
  EXPECT_GT(Vec3::dot(c.transform().forward(), (Vec3(0, 1, 0) - c.position()).normalized()), 0.9999f)
      << "still looking at the target";

  // The target walks on; the camera stays out of the wall every frame.
  for (int frame = 0; frame < 30; ++frame) {
    target.transform().translate({0.1f, 0, 0.05f});
    frames(1);
    const Vec3 start = target.transform().position() + Vec3(0, 1, 0);
    const Vec3 to = c.position() - start;
    ASSERT_FALSE(world.service<PhysicsWorld>().raycast(start, to.normalized(), to.magnitude())) << "frame " << frame;
  }
}

TEST_F(FollowCameraObstacleTest, WithNothingOfItsLayersInTheWayItFollowsExactlyAsBefore) {
  struct Case {
    const char* what;
    std::optional<int> layer;
    float z;
    bool trigger;
    bool avoid;
  } cases[] = {
      {"no wall", std::nullopt, -3.0f, false, true},
      {"a wall on the default layer", layers::kDefault, -3.0f, false, true},
      {"a wall on the character's layer", layers::kPlayer, -3.0f, false, true},
      {"a trigger on the obstacle layer", layers::kObstacle, -3.0f, true, true},
      {"an obstacle wall well behind the camera", layers::kObstacle, -9.0f, false, true},
      {"avoidance off, an obstacle wall in the way", layers::kObstacle, -3.0f, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SceneObject* w = k.layer ? &wall(*k.layer, k.z, k.trigger) : nullptr;
    target.transform().setPosition(Vec3::zero());
    FollowCamera& plain = camera(false);
    FollowCamera& tested = camera(k.avoid);
    frames(1);
    EXPECT_EQ(tested.position(), kOffset);
    for (int frame = 0; frame < 40; ++frame) {
      target.transform().translate({0.2f, 0, 0.1f});
      frames(1);
      ASSERT_EQ(tested.position(), plain.position()) << "frame " << frame;
      ASSERT_EQ(tested.transform().rotation(), plain.transform().rotation()) << "frame " << frame;
    }
    world.destroy(plain.object());
    world.destroy(tested.object());
    if (w) world.destroy(*w);
    frames(1);
  }
}

TEST_F(FollowCameraObstacleTest, ABlockedCameraEasesBackOutAtTheDampingRateAndPullsInAtOnce) {
  SceneObject& w = wall();
  FollowCamera& c = camera(true);
  frames(5);
  const Vec3 blocked = c.position();
  ASSERT_GT(blocked.z, kWallNearFace);

  w.setActive(false);
  float gap = Vec3::distance(c.position(), kOffset);
  for (int frame = 0; frame < 10; ++frame) {
    frames(1);
    const float next = Vec3::distance(c.position(), kOffset);
    ASSERT_NEAR(next, gap * std::exp(-4.0f * 0.02f), 1e-3f) << "frame " << frame;
    ASSERT_TRUE(lineIsClear(c));
    gap = next;
  }
  frames(120);
  EXPECT_EQ(c.position(), kOffset) << "all the way back: the plain follow";

  w.setActive(true);
  frames(1);
  EXPECT_LT(Vec3::distance(c.position(), blocked), 1e-3f) << "in front of the wall in the first frame";
}

TEST_F(FollowCameraObstacleTest, ABadRadiusIsLoggedOnceAndTheCameraStillStaysOut) {
  LogCapture log;
  wall();
  FollowCamera& c = camera(true);
  c.obstacleRadius = std::nanf("");
  frames(10);
  EXPECT_EQ(log.count(log::Level::Error, "obstacleRadius"), 1u);
  EXPECT_GT(c.position().z, kWallNearFace - 1e-3f);
  EXPECT_TRUE(std::isfinite(c.position().x));
}

TEST_F(FollowCameraObstacleTest, HeldInRightBehindTheTargetItLooksDownTheLineNotAtTheSky) {
  // The target's back against a wall: the line starts below the point the camera looks at, so a
  // camera held in at the start of the line would look up from inside the target.
  wall(layers::kObstacle, -0.9f);
  FollowCamera& c = camera(true);
  c.lineOfSightOffset = {0, 0.5f, 0};
  frames(30);
  const Vec3 start{0, 0.5f, 0};
  ASSERT_LT(Vec3::distance(c.position(), start), 0.5f) << "held in close";
  const Vec3 forward = c.transform().forward();
  const Vec3 downTheLine = (start - kOffset).normalized();
  EXPECT_GT(Vec3::dot(forward, downTheLine), 0.9999f) << "forward and down, away from the wall";
  EXPECT_LT(forward.y, 0.0f);

  // Once the wall is gone it eases out, and from 2 m on looks at the target again.
  world.destroy(*world.find("Wall"));
  for (int frame = 0; frame < 240; ++frame) {
    frames(1);
    const Vec3 at = c.position();
    ASSERT_LT(c.transform().forward().y, 0.0f) << "never at the sky, frame " << frame;
    if (Vec3::distance(at, start) >= 2.0f) {
      ASSERT_GT(Vec3::dot(c.transform().forward(), (Vec3(0, 1, 0) - at).normalized()), 0.9999f) << "frame " << frame;
    }
  }
  EXPECT_LT(Vec3::distance(c.position(), kOffset), 1e-3f) << "back out";
}

}  // namespace
}  // namespace platform::testing
