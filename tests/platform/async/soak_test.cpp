/*
 * Loads one world with 100,000 rounds of routines, tasks and tweens, ends part of them early by
 * different means, and then checks that nothing is left. Held sits in each coroutine frame, so its
 * count returning to zero means that the frames were destroyed. The early endings all happen
 * before the first frame, while the work is pending.
 */
#include <gtest/gtest.h>

#include "live_count.h"
#include "platform/async/routine_service.h"
#include "platform/async/tween_service.h"
#include "platform/core/world.h"
#include "world_test_components.h"

namespace platform::testing {
namespace {

// What the coroutine frames hold, so the test sees every frame freed.
using Held = LiveCount<struct SoakLocals>;

Routine shortRoutine(int frames, long& finished) {
  Held h;
  for (int i = 0; i < frames; ++i) co_await nextFrame();
  // The wait is 0, 0.01 or 0.02 s; even a zero wait takes a frame, so a routine with frames at 0
  // does not end inside start().
  co_await waitSeconds(0.01 * (frames % 3));
  ++finished;
}

Task<int> shortTask(RoutineService& r, double seconds, CancellationToken token, long& finished) {
  Held h;
  // A cancelled delay leaves the task by an exception, so finished is not raised but h is still
  // destroyed.
  co_await r.delay(seconds, token);
  ++finished;
  co_return 1;
}

Task<> awaitingTask(RoutineService& r, long& finished) {
  Held h;
  int got = co_await shortTask(r, 0.02, {}, finished);
  // Each run adds 2 to finished: one inside shortTask and one from its returned value.
  finished += got;
}

TEST(Soak, HundredThousandRoutinesTasksAndTweensLeaveNothingBehind) {
  constexpr int kCount = 100000;
  World world;
  auto& routines = world.service<RoutineService>();
  auto& tweens = world.service<TweenService>();
  SceneObject& holder = world.createObject("Holder");
  auto& owner = holder.addComponent<Listener>();
  SceneObject& doomed = world.createObject("Doomed");
  auto& doomedOwner = doomed.addComponent<Listener>();

  long routinesDone = 0, tasksDone = 0, tweensDone = 0;
  CancellationSource cancel;
  std::vector<RoutineHandle> toStop;
  std::vector<float> values(kCount / 10, 0.0f);

  for (int i = 0; i < kCount; ++i) {
    // Routines: most finish, every 7th is stopped by handle, every 11th loses its owner.
    Component& o = i % 11 == 0 ? static_cast<Component&>(doomedOwner) : owner;
    RoutineHandle h = routines.start(o, shortRoutine(i % 5, routinesDone));
    if (i % 7 == 0) toStop.push_back(h);
    // Tasks: some await others, every 5th is cancelled.
    if (i % 4 == 0) {
      awaitingTask(routines, tasksDone).forget();
    } else {
      shortTask(routines, 0.01 * (i % 4), i % 5 == 0 ? cancel.token() : CancellationToken{}, tasksDone).forget();
    }
    // Tweens: scale tweens, value tweens, sequences; some killed by target.
    if (i % 3 == 0) {
      tweens.scaleTo(holder.transform(), Vec3::one() * static_cast<float>(i % 4), 0.05f)
          .onComplete([&] { ++tweensDone; });
    } else if (i % 3 == 1) {
      // Up to ten neighbouring rounds share one float, so several tweens can have the same target.
      // The engine holds on to these floats, so values must not be resized while tweens run.
      float& v = values[static_cast<std::size_t>(i / 10)];
      tweens.engine().to(v, 1.0f, 0.03f).setDelay(0.01 * (i % 2)).onComplete([&] { ++tweensDone; });
    } else {
      auto s = tweens.sequence();
      s.appendInterval(0.02).append(tweens.to<float>(owner, [] { return 0.0f; }, [](const float&) {}, 1.0f, 0.02f));
      s.onComplete([&] { ++tweensDone; });
    }
  }
  // A round divisible by both 7 and 11 is stopped here and then loses its owner as well, so ending
  // the same routine twice must be harmless.
  for (const RoutineHandle& h : toStop) h.stop();
  cancel.cancel();
  world.destroy(doomed);
  // Tweens are killed by the address of their target, here the float used by rounds 10 to 19.
  tweens.engine().kill(values.data() + 1);

  // 30 frames make 0.6 s, well past the longest wait or tween above.
  for (int frame = 0; frame < 30; ++frame) world.runFrame(0.02f);

  EXPECT_EQ(routines.scheduler().runningRoutines(), 0u);
  EXPECT_EQ(routines.scheduler().pendingDelays(), 0u);
  EXPECT_EQ(tweens.engine().activeTweens(), 0u);
  EXPECT_EQ(Held::alive, 0);
  // The bounds are loose because work ended early is not counted: about 60 of every 77 routines
  // finish, some 78,000. They guard against passing because nothing ran.
  EXPECT_GT(routinesDone, kCount / 2);
  EXPECT_GT(tasksDone, kCount / 2);
  EXPECT_GT(tweensDone, kCount / 2);
}

}  // namespace
}  // namespace platform::testing
