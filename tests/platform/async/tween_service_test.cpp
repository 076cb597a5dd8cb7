/*
 * Runs tweens through a World's frame loop and checks how they treat the objects they animate:
 * inactive, reused, destroyed, or killed by transform, object or component. The tests create
 * objects in the fixture's world, start tweens through the service and then step frames of a fixed
 * length. A tween made between frames counts time from the next frame on, so the time it has run
 * is the number of frames times their length.
 */
#include <gtest/gtest.h>

#include "platform/async/routine_service.h"
#include "platform/async/tween_service.h"
#include "platform/core/world.h"
#include "world_test_components.h"

namespace platform::testing {
namespace {

class TweenServiceTest : public ::testing::Test {
 protected:
  World world;
  TweenService& tweens() { return world.service<TweenService>(); }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
};

TEST_F(TweenServiceTest, AScaleTweenFinishesWhileItsObjectIsInactive) {
  SceneObject& sphere = world.createObject("Burn");
  bool done = false;
  tweens().scaleTo(sphere.transform(), Vec3::zero(), 0.5f).setEase(Ease::Linear).onComplete([&] { done = true; });
  sphere.setActive(false);
  frames(3, 0.1f);  // made between frames: the next frame is the first to count
  EXPECT_FALSE(done);
  // Three frames of 0.1 s are 0.6 of the 0.5 s duration, so the scale has gone from 1 to 0.4
  // although the object is inactive.
  EXPECT_NEAR(sphere.transform().localScale().x, 0.4f, 1e-6f);
  frames(2, 0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(sphere.transform().localScale(), Vec3::zero());
  EXPECT_FALSE(sphere.activeSelf());
}

TEST_F(TweenServiceTest, KillByTargetBeforeTheCompletionCall) {
  // A burn sphere reused while its shrink runs: every scale tween on it stops first.
  SceneObject& sphere = world.createObject("Burn");
  int completions = 0;
  tweens().scaleTo(sphere.transform(), Vec3::one() * 2.0f, 0.5f).onComplete([&] { ++completions; });
  // The delay keeps this tween waiting at the moment of the kill; it must be counted and stopped
  // like the running one, hence 2.
  tweens().scaleTo(sphere.transform(), Vec3::zero(), 0.5f).setDelay(3.0).onComplete([&] { ++completions; });
  frames(3, 0.1f);
  const Vec3 reached = sphere.transform().localScale();
  EXPECT_EQ(tweens().kill(sphere.transform()), 2);
  // Six seconds reach past the delayed tween's end at 3.5 s, so a survivor would show up in the
  // count or in the scale.
  frames(60, 0.1f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(sphere.transform().localScale(), reached);
}

TEST_F(TweenServiceTest, KillingByTheObjectReachesItsTransformsTweens) {
  SceneObject& sphere = world.createObject("Burn");
  tweens().scaleTo(sphere.transform(), Vec3::zero(), 0.5f);
  EXPECT_EQ(tweens().kill(sphere), 1);
}

TEST_F(TweenServiceTest, TheShrinkSequenceOfAPreFracturedCopy) {
  // Wait 10 s, shrink from the scale of that moment to zero over 60 s, then hide the copy.
  SceneObject& copy = world.createObject("CarFragments");
  copy.transform().setLocalScale(Vec3(2, 2, 2));
  SequenceHandle s = tweens().sequence();
  s.appendInterval(10.0).append(tweens().scaleTo(copy.transform(), Vec3::zero(), 60.0f).setEase(Ease::Linear));
  s.onComplete([&] { copy.setActive(false); });
  // 40 frames of 0.25 s use up exactly the 10 s wait. Quarter seconds are exact in binary, so no
  // rounding shifts the boundary to another frame.
  frames(40, 0.25f);
  EXPECT_EQ(copy.transform().localScale(), Vec3(2, 2, 2));
  frames(120, 0.25f);  // half of the shrink
  EXPECT_NEAR(copy.transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_TRUE(copy.activeSelf());
  frames(120, 0.25f);
  EXPECT_EQ(copy.transform().localScale(), Vec3::zero());
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_FALSE(s.isActive());
}

TEST_F(TweenServiceTest, ATweenOfADestroyedObjectEndsWithoutItsCompletion) {
  SceneObject& o = world.createObject("Gone");
  bool done = false;
  tweens().scaleTo(o.transform(), Vec3::zero(), 0.2f).onComplete([&] { done = true; });
  world.destroy(o);
  frames(10, 0.1f);
  EXPECT_FALSE(done);
  // The count shows that the tween was dropped from the engine, not merely kept from calling its
  // completion.
  EXPECT_EQ(tweens().engine().activeTweens(), 0u);
}

TEST_F(TweenServiceTest, AComponentsValueTween) {
  auto& holder = world.createObject("Holder").addComponent<Listener>();
  tweens()
      .to<Vec2>(holder, [&] { return holder.lastValue; }, [&](const Vec2& v) { holder.lastValue = v; }, Vec2(1, 2), 1.0f)
      .setEase(Ease::Linear);
  frames(3, 0.5f);
  EXPECT_EQ(holder.lastValue, Vec2(1, 2));
  // The tween finished after 1 s of the 1.5 s run, and a finished tween is no longer there to be
  // counted by kill.
  EXPECT_EQ(tweens().kill(holder), 0);
}

TEST_F(TweenServiceTest, ShrinkAndReturnDelaysOfABurnSphereStartTogether) {
  // The return routine's wait and the delayed shrink count from the same frame: the shrink
  // begins in the frame the sphere is deactivated and has run one frame in the next.
  auto& owner = world.createObject("Manager").addComponent<Listener>();
  SceneObject& sphere = world.createObject("Burn");
  sphere.transform().setLocalScale(Vec3::zero());
  tweens().scaleTo(sphere.transform(), Vec3::one(), 0.5f);
  tweens().scaleTo(sphere.transform(), Vec3::zero(), 0.5f).setDelay(1.0);
  // A coroutine lambda reaches its captures through the closure object, so returnAfter has to stay
  // alive until the routine has ended; life is a parameter and is copied into the coroutine
  // itself.
  auto returnAfter = [&](double life) -> Routine {
    co_await waitSeconds(life);
    sphere.setActive(false);
  };
  world.service<RoutineService>().start(owner, returnAfter(1.0));
  int frame = 0;
  // The limit of 100 frames ends the loop, and fails the check below, if the routine never
  // deactivates the sphere.
  while (sphere.activeSelf() && frame < 100) {
    ++frame;
    world.runFrame(0.02f);
  }
  // A wait of 1.0 s at 0.02 s a frame takes 50 frames.
  EXPECT_EQ(frame, 50);
  EXPECT_EQ(sphere.transform().localScale(), Vec3::one());
  world.runFrame(0.02f);
  // One frame is 0.02 / 0.5 = 0.04 of the shrink, which has the default ease because none was set.
  EXPECT_NEAR(sphere.transform().localScale().x, 1.0f - applyEase(kDefaultEase, 0.04f), 1e-5f);
}

}  // namespace
}  // namespace platform::testing
