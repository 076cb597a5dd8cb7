/*
 * Runs routines and tasks inside a whole World, so their life is tied to scene objects, components
 * and the world's own frames. Most tests use the fixture's fresh World, start work through
 * RoutineService or a Ticker, and then call runFrame to let time pass. Starting runs the body up
 * to its first wait at once, and later steps come from runFrame. The checks look at step counters,
 * at handles and at captured log entries, so a LogCapture has to exist before the step that is
 * expected to log.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/async/routine_service.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "world_test_components.h"

namespace platform::testing {
namespace {

class RoutineServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { registerServiceTestComponents(); }
  World world;
  RoutineService& routines() { return world.service<RoutineService>(); }
};

// begin() makes the first step itself and the first runFrame already makes the next, so five
// frames give 1 + 5 = 6. A bare FrameScheduler differs: there the first advance belongs to the
// starting frame.
TEST_F(RoutineServiceTest, AComponentsRoutineResumesOncePerFrame) {
  auto& t = world.createObject("Bar").addComponent<Ticker>();
  t.begin();
  EXPECT_EQ(t.steps, 1);
  for (int i = 0; i < 5; ++i) world.runFrame(0.02f);
  EXPECT_EQ(t.steps, 6);
}

TEST_F(RoutineServiceTest, DeactivatingTheOwnerStopsItsRoutineForGood) {
  SceneObject& o = world.createObject("Bar");
  auto& t = o.addComponent<Ticker>();
  t.begin();
  world.runFrame(0.02f);
  o.setActive(false);
  world.runFrame(0.02f);
  EXPECT_FALSE(t.routine.isRunning());
  // Switching the object back on must not revive the routine: steps stays at 2, one from begin()
  // and one from the single active frame.
  o.setActive(true);
  world.runFrame(0.02f);
  EXPECT_EQ(t.steps, 2);
}

TEST_F(RoutineServiceTest, DeactivatingAParentStopsTheRoutinesBelowIt) {
  SceneObject& parent = world.createObject("Parent");
  SceneObject& child = world.createObject("Child", &parent.transform());
  auto& t = child.addComponent<Ticker>();
  t.begin();
  // The child's own flag is left alone, so its routine ends only if the parent's state counts for
  // the objects below it.
  parent.setActive(false);
  world.runFrame(0.02f);
  EXPECT_FALSE(t.routine.isRunning());
}

TEST_F(RoutineServiceTest, DisablingTheComponentAloneKeepsItsRoutine) {
  auto& t = world.createObject("Bar").addComponent<Ticker>();
  t.begin();
  // A disabled component on an active object still owns running routines: 1 step from begin() plus
  // 2 frames gives 3.
  t.setEnabled(false);
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  EXPECT_EQ(t.steps, 3);
  EXPECT_TRUE(t.routine.isRunning());
}

TEST_F(RoutineServiceTest, DestroyingTheOwnerStopsItsRoutine) {
  SceneObject& o = world.createObject("Bar");
  auto& t = o.addComponent<Ticker>();
  t.begin();
  // The handle is copied out because t refers into the object that is about to be destroyed and
  // must not be read afterwards.
  RoutineHandle h = t.routine;
  world.destroy(o);
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(routines().scheduler().runningRoutines(), 0u);
}

TEST_F(RoutineServiceTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  SceneObject& o = world.createObject("Hidden");
  auto& t = o.addComponent<Ticker>();
  o.setActive(false);
  LogCapture log;
  t.begin();
  EXPECT_FALSE(t.routine.isRunning());
  // The refusal comes before the body runs at all; an accepted start would already have made steps
  // 1.
  EXPECT_EQ(t.steps, 0);
  EXPECT_EQ(log.count(log::Level::Error, "Hidden"), 1u);
}

TEST_F(RoutineServiceTest, ARestartedBounceStopsTheEarlierOne) {
  // The combo bar's bounce: every score stops the running bounce and starts a new one.
  SceneObject& bar = world.createObject("ComboBar");
  auto& owner = bar.addComponent<Listener>();
  RoutineHandle bounce;
  int running = 0;
  // The body reaches running through the lambda's captures, which live in makeBounce and not in
  // the coroutine frame. makeBounce must therefore outlive every bounce it creates.
  auto makeBounce = [&](World& w) -> Routine {
    ++running;
    // Its destructor runs both when the bounce finishes and when a stopped bounce's frame is
    // destroyed, so running equals the number of live frames.
    struct Leave {
      int& n;
      ~Leave() { --n; }
    } leave{running};
    float timer = 0.0f;
    while (static_cast<double>(timer) < 0.2) {
      timer += w.time().deltaTime;
      co_await nextFrame();
    }
  };
  for (int score = 0; score < 3; ++score) {
    // On the first pass bounce is still an empty handle, and stopping it has to be harmless. The
    // stop must precede the assignment, which overwrites the one handle to the running bounce.
    bounce.stop();
    bounce = routines().start(owner, makeBounce(world));
    world.runFrame(0.05f);
  }
  // Three starts less two stops leave one. Each bounce gets 0.05 s between scores, too little to
  // reach 0.2 and end by itself.
  EXPECT_EQ(running, 1);
  for (int i = 0; i < 10; ++i) world.runFrame(0.05f);
  EXPECT_EQ(running, 0);
  EXPECT_FALSE(bounce.isRunning());
}

TEST_F(RoutineServiceTest, AnErrorInARoutineIsLoggedAndEndsOnlyIt) {
  auto& owner = world.createObject("Owner").addComponent<Listener>();
  auto failing = []() -> Routine {
    co_await nextFrame();
    throw std::runtime_error("the effect is gone");
  };
  LogCapture log;
  RoutineHandle h = routines().start(owner, failing());
  // The throw happens in this frame, after the wait, and must not come out of runFrame.
  world.runFrame(0.02f);
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(log.count(log::Level::Error, "the effect is gone"), 1u);
}

TEST_F(RoutineServiceTest, ANegativeWaitIsRejectedWithOneLoggedError) {
  auto& owner = world.createObject("Owner").addComponent<Listener>();
  bool after = false;
  auto negative = [](bool& flag) -> Routine {
    co_await waitSeconds(-0.5);
    flag = true;
  };
  LogCapture log;
  RoutineHandle h = routines().start(owner, negative(after));
  world.runFrame(0.02f);
  EXPECT_FALSE(h.isRunning());
  EXPECT_FALSE(after);
  // Counting errors without a text filter also catches a second report under different wording.
  EXPECT_EQ(log.count(log::Level::Error), 1u);
}

// ---- tasks in the world ----

Task<> returnToPoolAfter(RoutineService& r, double seconds, Ref<SceneObject> car, int& returned) {
  // The car may be destroyed during the wait, so the Ref is looked up again after it. r and
  // returned are plain references and must outlive the delay.
  co_await r.delay(seconds);
  if (SceneObject* c = car.get()) {
    c->setActive(false);
    ++returned;
  }
}

TEST_F(RoutineServiceTest, ADelayOutlivesItsStarterAndItsContinuationSeesWhatIsGone) {
  SceneObject& stage = world.createObject("Stage");
  SceneObject& kept = world.createObject("CarKept");
  SceneObject& gone = world.createObject("CarGone");
  int returned = 0;
  returnToPoolAfter(routines(), 0.5, kept, returned).forget();
  returnToPoolAfter(routines(), 0.5, gone, returned).forget();
  world.destroy(stage);  // the starter goes: its delays run on
  world.destroy(gone);
  // Five frames of 0.1 s reach the 0.5 s delay. Both continuations run, but the one for the
  // destroyed car gets null from its Ref and leaves returned at 1.
  for (int i = 0; i < 5; ++i) world.runFrame(0.1f);
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(kept.activeSelf());
}

TEST_F(RoutineServiceTest, WavesWithEqualTimesComeInOneFrameAndTimeZeroInTheNext) {
  std::vector<std::pair<double, std::int64_t>> arrivals;
  auto wave = [&](double at) -> Task<> {
    co_await routines().delay(at);
    arrivals.emplace_back(at, world.time().frameCount);
  };
  world.runFrame(0.02f);  // the stage's start step happens in this frame
  const std::int64_t startFrame = world.time().frameCount;
  for (double at : {0.06, 0.0, 0.06, 0.02}) wave(at).forget();
  for (int i = 0; i < 5; ++i) world.runFrame(0.02f);
  ASSERT_EQ(arrivals.size(), 4u);
  std::map<double, std::set<std::int64_t>> byTime;
  // Frames go into a set per time, so a one-element set for 0.06 proves that both of its waves
  // came together. The size check above makes sure that neither is missing.
  for (auto& [at, frame] : arrivals) byTime[at].insert(frame - startFrame);
  // A zero delay still costs one frame, the same as 0.02 with steps of 0.02, while 0.06 takes
  // three.
  EXPECT_EQ(byTime[0.0], (std::set<std::int64_t>{1}));
  EXPECT_EQ(byTime[0.02], (std::set<std::int64_t>{1}));
  EXPECT_EQ(byTime[0.06], (std::set<std::int64_t>{3}));
}

TEST_F(RoutineServiceTest, CancellingATaskWhenItsOwnerIsDestroyedEndsItSilently) {
  CancellationSource cancel;
  int passes = 0;
  auto healthLoop = [&](CancellationToken token) -> Task<> {
    while (!token.isCancellationRequested()) {
      ++passes;
      co_await routines().delay(1.0, token);
    }
  };
  LogCapture log;
  Task<> loop = healthLoop(cancel.token());
  EXPECT_EQ(passes, 1);  // the first pass runs at once, inside the start step
  // 50 frames of 0.02 s make up the 1.0 s delay, which brings the second pass and starts another
  // delay for cancel() to interrupt.
  for (int i = 0; i < 50; ++i) world.runFrame(0.02f);
  EXPECT_EQ(passes, 2);
  cancel.cancel();
  world.runFrame(0.02f);
  EXPECT_TRUE(loop.isCanceled());
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(RoutineServiceTest, AFailingTaskNobodyAwaitsIsLoggedOnce) {
  auto placeBlock = [&]() -> Task<> {
    co_await routines().nextFrame();
    throw std::out_of_range("no block templates");
  };
  LogCapture log;
  placeBlock().forget();
  world.runFrame(0.02f);
  // The extra frame would show a second report of the same error.
  world.runFrame(0.02f);
  EXPECT_EQ(log.count(log::Level::Error, "no block templates"), 1u);
}

TEST_F(RoutineServiceTest, ANegativeTaskDelayIsLoggedOnceAndRejected) {
  LogCapture log;
  bool after = false;
  auto negative = [&]() -> Task<> {
    co_await routines().delay(-2.0);
    after = true;
  };
  negative().forget();
  world.runFrame(0.02f);
  EXPECT_FALSE(after);
  EXPECT_EQ(log.count(log::Level::Error), 1u);
}

TEST_F(RoutineServiceTest, TheWorldGoingAwayFreesPendingRoutinesAndTasks) {
  auto w = std::make_unique<World>();
  auto& t = w->createObject("Bar").addComponent<Ticker>();
  t.begin();
  auto& r = w->service<RoutineService>();
  // The service is passed as a parameter and so is kept in the coroutine frame; the delay is long
  // enough to be still pending when the world goes.
  auto forever = [](RoutineService& rs) -> Task<> { co_await rs.delay(1e9); };
  forever(r).forget();
  w->runFrame(0.02f);
  // t and r refer into the world and must not be used after this.
  w.reset();  // the sanitizer build checks nothing is left
  SUCCEED();
}

}  // namespace
}  // namespace platform::testing
