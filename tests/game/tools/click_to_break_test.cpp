/*
 * Tests the force of a throw by itself and then the whole path from a touch to a flying sphere.
 * The fixture builds a world with a camera, two boxes and the component, and the tests feed
 * touches to the input service at screen points computed from world points. The component reacts
 * while a frame runs, so a test sends its touches first, runs a frame and then looks for spheres.
 * The force shows in a sphere's velocity one frame after it appears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_components.h"
#include "game/tools/click_to_break.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/register_components.h"
#include "platform/render/camera.h"
#include "platform/render/camera_math.h"
#include "platform/render/renderer.h"

namespace DefaultNamespace {
namespace {

using platform::Vec2;
using platform::Vec3;

// The force has the same length at any distance beyond the threshold. A hit at (3, 0, 4) is 5
// away, the direction is (0.6, 0, 0.8), and times 10000 that is (6000, 0, 8000).
TEST(ThrowForce, PointsAtTheHitUnlessItIsWithinTheThreshold) {
  struct Case {
    Vec3 hit;
    Vec3 force;
  } cases[] = {
      {{0, 0, 5}, {0, 0, 10000}},
      {{3, 0, 4}, {6000, 0, 8000}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0.5e-5f, 0}, {0, 0, 0}},  // within 1e-5: no direction
      {{0, 2e-5f, 0}, {0, 10000, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 f = ThrowForceToward({0, 0, 0}, c.hit, 10000.0f, 1e-5f);
    EXPECT_NEAR(f.x, c.force.x, 0.01f);
    EXPECT_NEAR(f.y, c.force.y, 0.01f);
    EXPECT_NEAR(f.z, c.force.z, 0.01f);
  }
}

class Click2BreakTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    platform::registerPlatformComponents();
    game::registerGameComponents();
    platform::SceneObject& cam = world_.createObject("Main Camera");
    cam.tag = "MainCamera";
    camera_ = &cam.addComponent<platform::Camera>();
    // Set apart sideways and in depth, so that the two throws have clearly different directions
    // and the view straight ahead passes between the boxes.
    for (Vec3 at : {Vec3(-3, 0, 10), Vec3(4, 1, 16)}) {
      platform::SceneObject& box = world_.createObject("Box");
      box.transform().setPosition(at);
      box.addComponent<platform::BoxCollider>();
    }
    world_.createObject("Tester").addComponent<Click2Break>();
    // One frame without touches, so that the tests begin with a scene that is already running.
    world_.runFrame(kDt);
  }
  // The inverse of what a click does: a touch at the returned point looks along the line through
  // p. The depth in s.z is dropped.
  Vec2 screenPointOf(Vec3 p) {
    const Vec3 s = platform::worldToScreenPoint(camera_->view(), p, world_.service<platform::Renderer>().viewport());
    return {s.x, s.y};
  }
  platform::InputService& input() { return world_.service<platform::InputService>(); }
  // Thrown spheres carry the tag Player, which nothing built in SetUp has.
  std::vector<platform::SceneObject*> spheres() { return world_.findAllWithTag("Player"); }

  platform::World world_;
  platform::Camera* camera_ = nullptr;
};

TEST_F(Click2BreakTest, TwoTouchesEndingInOneFrameThrowTwoSpheresAtTheirOwnHitPoints) {
  const Vec3 targets[] = {{-3, 0, 9.5f}, {4, 1, 15.5f}};  // the near faces of the two boxes
  input().touchBegin(0, screenPointOf(targets[0]));
  input().touchBegin(1, screenPointOf(targets[1]));
  world_.runFrame(kDt);
  // Both touches end before the next frame runs. Handling a single touch per frame would give one
  // sphere.
  input().touchEnd(0, screenPointOf(targets[0]));
  input().touchEnd(1, screenPointOf(targets[1]));
  world_.runFrame(kDt);
  auto thrown = spheres();
  ASSERT_EQ(thrown.size(), 2u);
  const Vec3 spawn(0, 0, 2);
  for (platform::SceneObject* sphere : thrown) {
    EXPECT_NEAR((sphere->transform().position() - spawn).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(sphere->name, "Sphere");
  }
  world_.runFrame(kDt);  // the forces act during the next physics step
  // Both spheres start at one point and push each other apart, but their momentum together is
  // what the two throws and gravity gave: each was aimed at its own hit point.
  Vec3 total;
  for (platform::SceneObject* sphere : thrown) total = total + sphere->getComponent<platform::RigidBody>()->velocity();
  // 10000 x 0.02 / 1 gives 200 units per second for each throw.
  const float perThrow = 10000.0f * kDt / 1.0f;  // force x step / mass
  // Comes to about (-17.6, 13.8, 377). The x parts, -74.3 and 56.7, nearly cancel; two throws at
  // the same box would miss the tolerance of 0.5 by far.
  const Vec3 expected = (targets[0] - spawn).normalized() * perThrow + (targets[1] - spawn).normalized() * perThrow +
                        Vec3(0, -9.81f * kDt * 2, 0);
  EXPECT_NEAR(total.x, expected.x, 0.5f);
  EXPECT_NEAR(total.y, expected.y, 0.5f);
  EXPECT_NEAR(total.z, expected.z, 0.5f);
}

TEST_F(Click2BreakTest, OnlyAnEndingTouchOverAColliderThrows) {
  input().touchBegin(0, screenPointOf({-3, 0, 9.5f}));
  world_.runFrame(kDt);
  // The touch began over a box and now moves, then rests for a frame. Neither phase may throw.
  input().touchMove(0, screenPointOf({3, 0, 9.5f}));
  world_.runFrame(kDt);
  world_.runFrame(kDt);  // resting
  EXPECT_TRUE(spheres().empty());
  input().touchEnd(0, screenPointOf({0, 0, 9.5f}));  // between the boxes: nothing is hit
  world_.runFrame(kDt);
  EXPECT_TRUE(spheres().empty());
}

}  // namespace
}  // namespace DefaultNamespace
