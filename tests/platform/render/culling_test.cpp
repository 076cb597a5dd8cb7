// Frustum culling and world bounds, against brute force.
#include "platform/render/culling.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/render/camera.h"
#include "platform/render/camera_math.h"
#include "platform/render/render_test_scene.h"
#include "platform/render/shadow_frame.h"

namespace platform {
namespace {
using namespace platform::testing;

// The view matrix stands on the right because vectors are multiplied on the right: a point goes to
// camera space first and then to clip space.
Mat4 viewProjectionOf(const CameraView& view, float aspect) { return projectionMatrix(view, aspect) * viewMatrix(view); }

// True when some point of the box (corners and centre of a 4 x 4 x 4 lattice) is in clip space.
bool someSampleInside(const Bounds& box, const Mat4& vp) {
  // The steps 0, 1/3, 2/3 and 1 on each axis give 64 points, box corners included. True proves
  // that the box is in view, but false proves nothing, since a box can cross the view between two
  // samples.
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 3; ++j)
      for (int k = 0; k <= 3; ++k) {
        const Vec3 t{static_cast<float>(i) / 3.0f, static_cast<float>(j) / 3.0f, static_cast<float>(k) / 3.0f};
        const Vec3 p = box.min() + Vec3::scale(box.size(), t);
        const Vec4 c = vp * Vec4{p, 1.0f};
        // Comparing with w does the clip test without dividing. For a perspective matrix w is the
        // depth ahead of the eye, so points behind it are turned away by the first condition.
        if (c.w > 0.0f && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w && std::fabs(c.z) <= c.w) return true;
      }
  return false;
}

TEST(Culling, NeverDropsABoxWithAPointInViewAndDropsBoxesWhollyBehind) {
  // The fixed seed gives the generator the same sequence on each run, so a trial number printed by
  // a failure can be found again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.1f, 8.0f), angle(-180.0f, 180.0f);
  CameraView view;
  view.farClip = 40.0f;
  for (int trial = 0; trial < 2000; ++trial) {
    // The eye stays within 3 of the origin on each axis while the boxes spread over 30, so boxes
    // fall on all sides of it.
    view.position = {pos(rng) * 0.1f, pos(rng) * 0.1f, pos(rng) * 0.1f};
    view.rotation = Quat::euler(angle(rng) * 0.25f, angle(rng), 0.0f);
    const Mat4 vp = viewProjectionOf(view, 16.0f / 9.0f);
    const Frustum frustum = Frustum::fromViewProjection(vp);
    const Bounds box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)});
    // Only this direction is checked. A frustum test may keep a box that lies just outside, so a
    // kept box without samples in view is no failure.
    if (someSampleInside(box, vp)) {
      EXPECT_TRUE(frustum.intersects(box)) << trial;
    }
    // Wholly behind the eye: every corner has a negative depth along the camera's forward.
    const Vec3 forward = view.rotation * Vec3{0, 0, 1};
    // One corner level with or ahead of the eye clears the flag. The strict comparison leaves
    // boxes touching the eye's plane out of the check.
    bool behind = true;
    for (int c = 0; c < 8; ++c) {
      const Vec3 corner{c & 1 ? box.max().x : box.min().x, c & 2 ? box.max().y : box.min().y,
                        c & 4 ? box.max().z : box.min().z};
      behind = behind && Vec3::dot(corner - view.position, forward) < 0.0f;
    }
    if (behind) {
      EXPECT_FALSE(frustum.intersects(box)) << trial;
    }
  }
}

TEST(Culling, WorldBoundsMatchTheTransformedCorners) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f), angle(-180.0f, 180.0f);
  for (int trial = 0; trial < 200; ++trial) {
    // Sizes are made non-negative so that min stays below max. The scale in the matrix below may
    // still be negative and mirror the box, which swaps the low and high sides.
    const Bounds local({u(rng), u(rng), u(rng)}, {std::fabs(u(rng)), std::fabs(u(rng)), std::fabs(u(rng))});
    const Mat4 m = Mat4::trs({u(rng), u(rng), u(rng)}, Quat::euler(angle(rng), angle(rng), angle(rng)),
                             {u(rng), u(rng), u(rng)});
    // Starting from a transformed corner matters: a box started at the origin would keep the
    // origin inside and come out too large.
    Bounds brute(m.multiplyPoint3x4(local.min()), Vec3::zero());
    for (int c = 0; c < 8; ++c)
      brute.encapsulate(m.multiplyPoint3x4({c & 1 ? local.max().x : local.min().x, c & 2 ? local.max().y : local.min().y,
                                            c & 4 ? local.max().z : local.min().z}));
    const Bounds fast = transformBounds(local, m);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(fast.min()[axis], brute.min()[axis], 1e-4f);
      EXPECT_NEAR(fast.max()[axis], brute.max()[axis], 1e-4f);
    }
  }
}

TEST(Culling, TheRendererKeepsAnObjectStraddlingTheEdgeAndDropsOneBehindTheCamera) {
  World world;
  world.service<Renderer>().lighting().shadows = false;
  world.createObject("Eye").addComponent<Camera>();  // at the origin, looking along +z
  // 10 ahead, the view is 10 tan 30° = 5.77 high each way: a box centred at y 6 reaches in.
  addRenderer(world, "straddling", {0, 6, 10}, makeMaterial("m", Color::red()));
  // A unit cube centred at y 8 begins at 7.5. Even at its far face, z 10.5, the view reaches only
  // 10.5 tan 30° = 6.06, so no part of it is in view.
  addRenderer(world, "outside", {0, 8, 10}, makeMaterial("m", Color::green()));
  addRenderer(world, "behind", {0, 0, -10}, makeMaterial("m", Color::blue()));
  addRenderer(world, "ahead", {0, 0, 10}, makeMaterial("m", Color::white()));
  std::vector<Color> seen;
  const DrawList list = world.service<Renderer>().collect();
  for (const Seen& s : visibleInstances(list)) seen.push_back(s.instance->color);
  // Nearest first: "ahead" is 10 away, "straddling" about 11.7.
  EXPECT_EQ(seen, (std::vector<Color>{Color::white(), Color::red()}));
}

TEST(Culling, ShadowCastersOutOfViewAreKeptForTheShadowPassOnly) {
  World world;
  auto& renderer = world.service<Renderer>();
  renderer.lighting().direction = Vec3{0, -1, 0};
  // The ground box lies at a slope of atan(8 / 5), about 58 degrees below the horizon, so a pitch
  // of 60 puts it close to the middle of the view.
  world.createObject("Eye").addComponent<Camera>().transform().setRotation(Quat::euler(60, 0, 0));  // looking down
  addRenderer(world, "ground box", {0, -8, 5}, makeMaterial("m", Color::white()));
  // High above the view, straight over what it sees: its shadow falls into the view.
  addRenderer(world, "overhead", {0, 20, 5}, makeMaterial("m", Color::red()));
  // With the light straight down, a box 500 to the side drops its shadow 500 to the side too, so
  // it is neither seen nor kept as a caster.
  addRenderer(world, "far away", {500, 0, 0}, makeMaterial("m", Color::blue()));
  // An unlit glow overhead is a light, not a caster.
  auto glow = makeMaterial("glow", Color::green());
  glow->unlit = true;
  addRenderer(world, "overhead glow", {0, 18, 5}, glow);
  const DrawList list = renderer.collect();
  ASSERT_EQ(list.opaque.size(), 1u);
  const DrawBatch& batch = list.opaque[0];
  // Visible instances come first in a batch and casters that are only needed for shadows follow
  // them. Here instance 0 is the ground box and instance 1, past visibleCount, is the red one.
  // Code drawing the camera's picture must stop at visibleCount.
  ASSERT_EQ(batch.visibleCount, 1u);
  ASSERT_EQ(batch.instances.size(), 2u);
  EXPECT_EQ(batch.instances[1].color, Color::red());
}

TEST(ShadowFrame, CoversTheViewUpToTheShadowDistance) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(0.0f, 1.0f), angle(-180.0f, 180.0f);
  for (int trial = 0; trial < 100; ++trial) {
    CameraView view;
    view.position = {angle(rng) * 0.1f, 5.0f, angle(rng) * 0.1f};
    view.rotation = Quat::euler(angle(rng) * 0.3f, angle(rng), 0.0f);
    // Before normalising, x and z stay within 0.5 while y is -1, so the light points downwards, at
    // most about 35 degrees off the vertical.
    const Vec3 light = Vec3{u(rng) - 0.5f, -1.0f, u(rng) - 0.5f}.normalized();
    const Mat4 shadow = shadowViewProjection(view, 1.5f, light, 60.0f);
    // Points of the view nearer than the shadow distance land inside the shadow map.
    for (int k = 0; k < 20; ++k) {
      const Vec3 screen{u(rng) * 1280.0f, u(rng) * 720.0f, 0.0f};
      const Ray ray = screenPointToRay(view, {screen.x, screen.y}, {1280.0f, 720.0f});
      // The distance along the ray ends at 0.5 + 55 = 55.5, short of the 60 given to the shadow
      // matrix. The gap is needed because the ray starts on the near plane, already some way from
      // the eye.
      const Vec3 p = ray.point(0.5f + u(rng) * 55.0f);
      const Vec3 clip = shadow.multiplyPoint(p);
      // All three axes count: a point outside in depth would be lost from the shadow map just like
      // one past its sides.
      for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(clip[axis]), 1.0f) << trial;
    }
  }
}

}  // namespace
}  // namespace platform
