/*
 * Drives FrameScheduler directly, with each advance(dt) standing for one frame unless an outside
 * frame source says otherwise. start() runs a routine to its first wait, and the advance of the
 * starting frame does not resume it, which is why many tests make one advance more than the waits
 * suggest. The tests cover the length of waits, stopping by handle or owner, nested routines and
 * errors. Tracked::alive is a static count shared by the tests, so each one that holds a Tracked
 * has to bring it back to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_count.h"
#include "platform/async/frame_scheduler.h"

using namespace platform;

namespace {

using Tracked = platform::testing::LiveCount<struct RoutineLocals>;

// A full run leaves steps at frames + 1, because the last increment follows the final wait. With
// frames at 0 no wait is reached and steps ends at 1.
Routine countFrames(int& steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++steps;
    co_await nextFrame();
  }
  ++steps;
}

// name is taken by value because the coroutine outlives the caller's temporary string; log is a
// reference and must outlive the routine.
Routine waitThenMark(double seconds, std::vector<std::string>& log, std::string name) {
  co_await waitSeconds(seconds);
  log.push_back(name);
}

// The loop has no end, so t is destroyed only when the scheduler destroys the frame. That makes
// Tracked::alive the proof that a stop really freed it.
Routine holdTracked(int& steps) {
  Tracked t;
  for (;;) {
    ++steps;
    co_await nextFrame();
  }
}

}  // namespace

// With 3 frames, steps goes 1 at the start, 1 after the starting frame's advance, then 2, 3 and 4.
// The fourth advance leaves the loop and ends the routine.
TEST(Routine, StartingRunsToTheFirstWaitThenOnceAFrame) {
  FrameScheduler s;
  int steps = 0;
  RoutineHandle h = s.start(countFrames(steps, 3));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(h.isRunning());
  s.advance(0.02f);  // the frame in which it started: not resumed again
  EXPECT_EQ(steps, 1);
  s.advance(0.02f);
  EXPECT_EQ(steps, 2);
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(s.runningRoutines(), 0u);
}

TEST(Routine, ARoutineThatNeverWaitsEndsInsideStart) {
  FrameScheduler s;
  int steps = 0;
  RoutineHandle h = s.start(countFrames(steps, 0));
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(h.isRunning());
  h.stop();  // stopping a finished routine does nothing
  EXPECT_EQ(s.runningRoutines(), 0u);
}

// Each row: wait length, frame times, the index of the advance (after the starting frame's own
// advance) in which the wait is over.
struct WaitCase {
  double seconds;
  float dt;
  int endsInFrame;
};

class RoutineWaitEdges : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitEdges, EndsInTheFirstFrameWhoseTimesReachTheWait) {
  const WaitCase c = GetParam();
  FrameScheduler s;
  std::vector<std::string> log;
  s.start(waitThenMark(c.seconds, log, "done"));
  s.advance(c.dt);  // the starting frame never counts
  int frame = 0;
  // The limit turns a wait that fails to end into a wrong count instead of a hang.
  while (log.empty() && frame < 1000) {
    ++frame;
    s.advance(c.dt);
  }
  EXPECT_EQ(frame, c.endsInFrame);
}

// A wait of 0.5 with steps of 0.3 has 0.3 after one frame and 0.6 after two, so it ends in frame
// 2. Zero waits still take one frame, even when dt is zero, and one huge step does not end a wait
// inside the starting frame.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaitEdges,
                         ::testing::Values(WaitCase{0.0, 0.02f, 1}, WaitCase{0.0, 0.0f, 1},
                                           WaitCase{0.5, 0.1f, 5}, WaitCase{0.5, 0.25f, 2},
                                           WaitCase{0.5, 0.3f, 2}, WaitCase{1.0, 0.5f, 2},
                                           WaitCase{0.01, 1.0f, 1}));

TEST(Routine, EqualWaitsStartedInOneFrameEndInOneFrame) {
  FrameScheduler s;
  std::vector<std::string> log;
  s.start(waitThenMark(0.3, log, "a"));
  s.start(waitThenMark(0.3, log, "b"));
  s.advance(0.1f);
  s.advance(0.1f);
  s.advance(0.1f);
  // Three advances have gone by but the first was the starting frame, so only 0.2 of the 0.3 s has
  // counted.
  EXPECT_TRUE(log.empty());
  s.advance(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(Routine, ScaledTimeOfZeroHoldsAWaitButNotAFrameWait) {
  FrameScheduler s;
  std::vector<std::string> log;
  int steps = 0;
  s.start(waitThenMark(0.1, log, "timed"));
  s.start(countFrames(steps, 5));
  // The first of the four advances is the starting frame and the other three each resume the frame
  // wait, so steps is 1 + 3 = 4. The timed wait has added up nothing.
  for (int i = 0; i < 4; ++i) s.advance(0.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(steps, 4);
}

namespace {

// victim is a reference because its handle is assigned after this routine has started; it is read
// only after the first wait, when it is set.
Routine stopper(RoutineHandle& victim, int& steps) {
  ++steps;
  co_await nextFrame();
  victim.stop();
  ++steps;
}

}  // namespace

TEST(Routine, StoppedFromInsideAnotherDuringTheSamePhase) {
  FrameScheduler s;
  int stopperSteps = 0;
  int victimSteps = 0;
  RoutineHandle victim;
  RoutineHandle first = s.start(stopper(victim, stopperSteps));
  victim = s.start(holdTracked(victimSteps));  // later in the list, due in the same phase
  EXPECT_EQ(Tracked::alive, 1);
  s.advance(0.02f);
  // Both routines are due here. The stopper is resumed first, and the scheduler has to skip the
  // victim although it was due when the phase began.
  s.advance(0.02f);
  EXPECT_EQ(stopperSteps, 2);
  EXPECT_EQ(victimSteps, 1);  // never resumed once its stopper ran
  EXPECT_FALSE(victim.isRunning());
  EXPECT_EQ(Tracked::alive, 0);  // its frame is gone
  EXPECT_FALSE(first.isRunning());
}

namespace {

// self is empty during the first step, since start() has not returned yet, so the stop has to come
// after a wait.
Routine stopsItself(RoutineHandle& self, int& after) {
  Tracked t;
  co_await nextFrame();
  self.stop();
  ++after;  // the rest of this step still runs: a routine cannot vanish mid-step
  co_await nextFrame();
  ++after;
}

}  // namespace

TEST(Routine, StoppingItselfEndsAtItsNextWait) {
  FrameScheduler s;
  RoutineHandle self;
  int after = 0;
  self = s.start(stopsItself(self, after));
  s.advance(0.02f);
  // The routine resumes, stops itself, raises after to 1 and is freed at its second co_await, all
  // within this advance.
  s.advance(0.02f);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.isRunning());
  EXPECT_EQ(Tracked::alive, 0);
  s.advance(0.02f);
  EXPECT_EQ(after, 1);
}

TEST(Routine, AnOwnerThatStopsBeingRunnableStopsItsRoutines) {
  FrameScheduler s;
  bool ownerActive = true;
  int steps = 0;
  int other = 0;
  int owner = 0;
  // The address of owner serves as the owner's identity, and the function tells the scheduler
  // whether that owner may still run routines. The next routine has an empty function and simply
  // goes on.
  RoutineHandle h = s.start(holdTracked(steps), {&owner, [&] { return ownerActive; }});
  s.start(countFrames(other, 10), {&other, {}});
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_EQ(steps, 2);
  ownerActive = false;
  s.advance(0.02f);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(Tracked::alive, 0);
  ownerActive = true;  // coming back does not revive it
  s.advance(0.02f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(other, 4);
}

TEST(Routine, StopAllStopsOnlyThatOwnersRoutines) {
  FrameScheduler s;
  int a = 0, b = 0, c = 0;
  int ownerA = 0, ownerB = 0;
  RoutineHandle ha = s.start(holdTracked(a), {&ownerA, {}});
  RoutineHandle hb = s.start(holdTracked(b), {&ownerA, {}});
  RoutineHandle hc = s.start(countFrames(c, 5), {&ownerB, {}});
  // Both frames are freed inside this call: the count of Tracked is checked with no advance in
  // between.
  s.stopAll(&ownerA);
  EXPECT_FALSE(ha.isRunning());
  EXPECT_FALSE(hb.isRunning());
  EXPECT_TRUE(hc.isRunning());
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(s.runningRoutines(), 1u);
}

namespace {

Routine child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await nextFrame();
  log.push_back("child after frame");
  co_await waitSeconds(0.05);
  log.push_back("child end");
}

Routine parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await child(log);
  log.push_back("parent after child");
  co_await nextFrame();
  log.push_back("parent end");
}

}  // namespace

// Start logs the first two entries, and the second advance brings "child after frame". The 0.05 s
// wait begins in that advance, so its time counts from the third on.
TEST(Routine, AwaitingARoutineRunsItInsideTheSameRoutine) {
  FrameScheduler s;
  std::vector<std::string> log;
  RoutineHandle h = s.start(parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_EQ(log.back(), "child after frame");
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_EQ(log.back(), "child after frame");
  s.advance(0.02f);  // 0.06 >= 0.05 after three frames
  // The child's end and the parent's next lines fall in the same advance; returning from a child
  // costs no extra frame.
  EXPECT_EQ(log.back(), "parent after child");
  s.advance(0.02f);
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_FALSE(h.isRunning());
}

TEST(Routine, StoppingAParentInsideAChildFreesBoth) {
  FrameScheduler s;
  std::vector<std::string> log;
  RoutineHandle h = s.start(parent(log));
  // The handle belongs to the outer routine, which is waiting inside the child here. One stop ends
  // both, so the log keeps just the two start entries.
  h.stop();
  EXPECT_FALSE(h.isRunning());
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_EQ(log.size(), 2u);
}

namespace {

Routine throwsAfterAFrame(int& steps) {
  ++steps;
  co_await nextFrame();
  throw std::runtime_error("bar is gone");
}

Routine negativeWait(int& steps) {
  co_await waitSeconds(-1.0);
  ++steps;
}

}  // namespace

// The failing routine was started first, so the scheduler must get past its error within the same
// advance to resume the good one, which is then halfway through its waits.
TEST(Routine, AnErrorEndsOnlyThatRoutine) {
  FrameScheduler s;
  int bad = 0, good = 0;
  RoutineHandle hb = s.start(throwsAfterAFrame(bad));
  RoutineHandle hg = s.start(countFrames(good, 3));
  s.advance(0.02f);
  s.advance(0.02f);
  EXPECT_FALSE(hb.isRunning());
  EXPECT_TRUE(hg.isRunning());
}

// The wait is refused at the co_await, so the routine is already over when start() returns and no
// advance is needed.
TEST(Routine, ANegativeWaitEndsTheRoutineThere) {
  FrameScheduler s;
  int steps = 0;
  RoutineHandle h = s.start(negativeWait(steps));
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(steps, 0);
}

TEST(Routine, RoutinesStartedInsideAPhaseWaitForTheNextFrame) {
  FrameScheduler s;
  int inner = 0;
  auto starter = [&](FrameScheduler& sched) -> Routine {
    co_await nextFrame();
    sched.start(countFrames(inner, 3));
  };
  s.start(starter(s));
  s.advance(0.02f);
  // The starter resumes here and starts the inner routine, which makes its first step at once.
  // Resuming it again in the same phase would give 2.
  s.advance(0.02f);
  EXPECT_EQ(inner, 1);
  s.advance(0.02f);
  EXPECT_EQ(inner, 2);
}

TEST(Routine, TheSchedulerFreesWaitingRoutinesWhenItGoes) {
  int steps = 0;
  {
    // The inner scope destroys the scheduler before the count is checked, while steps, which the
    // frames refer to, is still alive.
    FrameScheduler s;
    s.start(holdTracked(steps));
    s.start(holdTracked(steps));
    EXPECT_EQ(Tracked::alive, 2);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Routine, AnExternalFrameSourceDecidesWhatTheStartingFrameIs) {
  // The scheduler reads this variable through a captured reference, so it is declared first and
  // outlives the scheduler.
  std::uint64_t frame = 7;
  FrameScheduler s([&] { return frame; });
  int steps = 0;
  s.start(countFrames(steps, 5));
  s.advance(0.02f);  // still frame 7: the starting frame
  EXPECT_EQ(steps, 1);
  ++frame;
  s.advance(0.02f);
  EXPECT_EQ(steps, 2);
  s.advance(0.02f);  // a second phase call within frame 8 does nothing more
  EXPECT_EQ(steps, 2);
}

namespace {

Routine failingChild() {
  co_await nextFrame();
  throw std::runtime_error("child failed");
}

Routine catchingParent(std::string& caught) {
  try {
    co_await failingChild();
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  // This wait stands after the handler because co_await is not allowed inside a catch block. It
  // also shows that the parent can wait again after a child's failure.
  co_await nextFrame();
  caught += " and parent went on";
}

}  // namespace

TEST(Routine, AnAwaitedRoutinesErrorReachesItsParent) {
  FrameScheduler s;
  std::string caught;
  RoutineHandle h = s.start(catchingParent(caught));
  s.advance(0.02f);
  // The child throws and the parent catches in this same advance, so the text is set without
  // another frame.
  s.advance(0.02f);
  EXPECT_EQ(caught, "child failed");
  s.advance(0.02f);
  EXPECT_EQ(caught, "child failed and parent went on");
  EXPECT_FALSE(h.isRunning());
}
