/*
 * Checks Task against a bare FrameScheduler: when delays end, how cancellation and errors show in
 * a task's state, and what happens when the scheduler goes first. Calling a task function runs it
 * to its first wait, and advance() then resumes it, with the starting frame's advance not counted.
 * A task that is cancelled or faulted also counts as completed, so tests ask for the exact state.
 * Forgotten tasks run on by themselves, and what they refer to must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/frame_scheduler.h"
#include "platform/async/task.h"

using namespace platform;

namespace {

// The end mark is written only if the delay ends normally; a cancelled or refused delay leaves
// just the start mark, which several tests count. name and token are copied into the frame, while
// s and log must outlive it.
Task<> delayThenMark(FrameScheduler& s, double seconds, std::vector<std::string>& log, std::string name,
                     CancellationToken token = {}) {
  log.push_back(name + " start");
  co_await s.delay(seconds, token);
  log.push_back(name + " end");
}

// Advances frames until `done` or a limit; returns the number of frames after the starting one.
template <class Done>
int framesUntil(FrameScheduler& s, float dt, Done done) {
  s.advance(dt);  // the starting frame
  int frames = 0;
  // The limit makes a task that does not end fail the comparison instead of hanging the test.
  while (!done() && frames < 1000) {
    ++frames;
    s.advance(dt);
  }
  return frames;
}

}  // namespace

TEST(Task, RunsAtOnceToItsFirstWait) {
  FrameScheduler s;
  std::vector<std::string> log;
  Task<> t = delayThenMark(s, 1.0, log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
  EXPECT_FALSE(t.isCompleted());
  // Four counted steps of 0.25 make up the 1.0 s, after one uncounted step for the starting frame.
  EXPECT_EQ(framesUntil(s, 0.25f, [&] { return t.isCompleted(); }), 4);
  EXPECT_EQ(log.back(), "a end");
}

struct DelayCase {
  double seconds;
  float dt;
  int endsInFrame;
};

class TaskDelayEdges : public ::testing::TestWithParam<DelayCase> {};

TEST_P(TaskDelayEdges, EndsInTheFirstFrameWhoseSummedTimesReachTheDelay) {
  const DelayCase c = GetParam();
  FrameScheduler s;
  std::vector<std::string> log;
  Task<> t = delayThenMark(s, c.seconds, log, "t");
  EXPECT_EQ(framesUntil(s, c.dt, [&] { return t.isCompleted(); }), c.endsInFrame);
}

// Steps of 0.3 reach 0.9 after three frames and 1.2 after four, so 1.0 ends in frame 4. The float
// 0.02f lies slightly below 0.02, so 500 of them fall just short of 10.0; a plain double sum
// compared with >= would need 501. Changes to how time is added up must keep these rows exact.
INSTANTIATE_TEST_SUITE_P(Table, TaskDelayEdges,
                         ::testing::Values(DelayCase{0.0, 0.02f, 1}, DelayCase{0.0, 0.0f, 1},
                                           DelayCase{1.0, 0.25f, 4}, DelayCase{1.0, 0.3f, 4},
                                           DelayCase{0.04, 0.02f, 2}, DelayCase{1.0, 0.02f, 50},
                                           DelayCase{10.0, 0.02f, 500}, DelayCase{0.5, 2.0f, 1}));

TEST(Task, EqualDelaysStartedInOneFrameEndInOneFrame) {
  FrameScheduler s;
  std::vector<std::string> log;
  delayThenMark(s, 0.5, log, "b").forget();
  delayThenMark(s, 0.5, log, "a").forget();
  s.advance(0.25f);
  s.advance(0.25f);
  EXPECT_EQ(log.size(), 2u);
  s.advance(0.25f);
  // The ends follow the order of starting. The names run against the alphabet, so an order by name
  // would not pass.
  EXPECT_EQ(log, (std::vector<std::string>{"b start", "a start", "b end", "a end"}));
  EXPECT_EQ(s.pendingDelays(), 0u);
}

namespace {

// The token goes into the delay as well as the loop test. A cancel during the wait therefore ends
// the task as cancelled, instead of letting the loop finish normally after the full second.
Task<> loop(FrameScheduler& s, CancellationToken token, int& passes) {
  while (!token.isCancellationRequested()) {
    ++passes;
    co_await s.delay(1.0, token);
  }
}

}  // namespace

TEST(Task, CancellationEndsATaskSilentlyInTheNextFrame) {
  FrameScheduler s;
  CancellationSource source;
  int passes = 0;
  Task<> t = loop(s, source.token(), passes);
  EXPECT_EQ(passes, 1);
  for (int i = 0; i < 3; ++i) s.advance(0.5f);  // start frame + 1.0 s
  EXPECT_EQ(passes, 2);
  source.cancel();
  EXPECT_FALSE(t.isCompleted());  // noticed by the next frame's phase, not by cancel()
  // 0.01 s is far too short to end the running 1.0 s delay, so the task can end here only through
  // the cancellation.
  s.advance(0.01f);
  EXPECT_TRUE(t.isCompleted());
  EXPECT_TRUE(t.isCanceled());
  EXPECT_FALSE(t.isFaulted());
  EXPECT_EQ(passes, 2);
}

TEST(Task, ADelayWithAnAlreadyCancelledTokenEndsAtOnce) {
  FrameScheduler s;
  CancellationSource source;
  source.cancel();
  std::vector<std::string> log;
  // The token is checked when the delay is asked for, so the task is over before any advance and
  // the log holds just "c start".
  Task<> t = delayThenMark(s, 1.0, log, "c", source.token());
  EXPECT_TRUE(t.isCanceled());
  EXPECT_EQ(log.size(), 1u);
}

TEST(Task, ATokenOutlivingItsSourceKeepsItsState) {
  CancellationToken token;
  EXPECT_FALSE(token.canBeCancelled());
  {
    CancellationSource source;
    // The token shares the state of its source and keeps it readable after the source is destroyed
    // at the end of this scope.
    token = source.token();
    source.cancel();
  }
  EXPECT_TRUE(token.isCancellationRequested());
  EXPECT_THROW(token.throwIfCancellationRequested(), OperationCanceled);
}

TEST(Task, ANegativeDelayIsRejectedWithoutACrash) {
  FrameScheduler s;
  std::vector<std::string> log;
  Task<> t = delayThenMark(s, -1.0, log, "n");
  EXPECT_TRUE(t.isCompleted());
  EXPECT_TRUE(t.isFaulted());
  // The stored error is thrown again to whoever asks for the result.
  EXPECT_THROW(t.result(), DelayRejected);
  EXPECT_EQ(log.size(), 1u);
}

namespace {

Task<int> valueAfter(FrameScheduler& s, double seconds, int value) {
  co_await s.delay(seconds);
  co_return value;
}

// The second delay starts only after the first has ended, so the two waits follow each other and
// do not overlap.
Task<int> sumOfTwo(FrameScheduler& s, std::vector<std::string>& log) {
  int a = co_await valueAfter(s, 0.1, 2);
  log.push_back("first");
  int b = co_await valueAfter(s, 0.1, 3);
  co_return a + b;
}

Task<> completesAtOnce(int& runs) {
  ++runs;
  co_return;
}

Task<> awaitsCompletedTasks(int& runs, bool& after) {
  for (int i = 0; i < 9; ++i) co_await completesAtOnce(runs);
  co_await Task<>::completed();
  after = true;
}

}  // namespace

TEST(Task, AwaitingATaskContinuesWhenItEnds) {
  FrameScheduler s;
  std::vector<std::string> log;
  Task<int> t = sumOfTwo(s, log);
  s.advance(0.1f);
  // The first delay ends here and the second starts in the same advance, which is then its
  // starting frame. The next advance completes it, giving 2 + 3 = 5.
  s.advance(0.1f);
  EXPECT_EQ(log.size(), 1u);
  s.advance(0.1f);
  ASSERT_TRUE(t.isCompleted());
  EXPECT_EQ(t.result(), 5);
}

// There is no scheduler here, so a wait on a finished task that needed a later frame would leave
// the outer task incomplete.
TEST(Task, AwaitingCompleteTasksRunsToTheEndWithinTheCall) {
  int runs = 0;
  bool after = false;
  Task<> t = awaitsCompletedTasks(runs, after);
  EXPECT_TRUE(t.isCompleted());
  EXPECT_EQ(runs, 9);
  EXPECT_TRUE(after);
}

namespace {

struct Car {
  bool inPool = false;
};

// A continuation that outlives its starter checks what it touches is still there.
Task<> returnAfter(FrameScheduler& s, double seconds, std::weak_ptr<Car> car) {
  co_await s.delay(seconds);
  if (auto alive = car.lock()) alive->inPool = true;
}

}  // namespace

TEST(Task, AContinuationOutlivingItsStarterFindsItsTargetGone) {
  FrameScheduler s;
  auto kept = std::make_shared<Car>();
  auto gone = std::make_shared<Car>();
  returnAfter(s, 0.5, kept).forget();
  returnAfter(s, 0.5, gone).forget();
  // The waiting tasks hold weak pointers, so this destroys the car; the later lock() gives null
  // and the continuation skips it.
  gone.reset();
  for (int i = 0; i < 3; ++i) s.advance(0.25f);
  EXPECT_TRUE(kept->inPool);
  EXPECT_EQ(s.pendingDelays(), 0u);
}

TEST(Task, AnErrorOfANeverAwaitedTaskDoesNotEscape) {
  FrameScheduler s;
  auto failing = [](FrameScheduler& sched) -> Task<> {
    co_await sched.delay(0.0);
    throw std::runtime_error("no spawn points");
  };
  failing(s).forget();
  EXPECT_NO_THROW(s.advance(0.02f));
  // The zero delay ends in this second advance and the throw happens inside it. The error has to
  // stay with the task and not reach the caller of advance().
  EXPECT_NO_THROW(s.advance(0.02f));
  EXPECT_EQ(s.pendingDelays(), 0u);
}

TEST(Task, TheSchedulerGoingAwayEndsPendingDelaysAsCancelled) {
  std::vector<std::string> log;
  // held is declared outside the scope to outlive the scheduler, and begins as a finished task
  // until a pending one is assigned.
  Task<> held = [] { return Task<>::completed(); }();
  {
    FrameScheduler s;
    delayThenMark(s, 10.0, log, "forgotten").forget();
    held = delayThenMark(s, 10.0, log, "held");
  }
  EXPECT_TRUE(held.isCanceled());
  // Two start marks and no end mark: both delays were ended by cancellation, not by running out.
  EXPECT_EQ(log.size(), 2u);
}

TEST(Task, ANextFrameWaitResumesInTheNextFrame) {
  FrameScheduler s;
  int frames = 0;
  auto perFrame = [](FrameScheduler& sched, int& n) -> Task<> {
    for (int i = 0; i < 3; ++i) {
      co_await sched.nextFrame();
      ++n;
    }
  };
  Task<> t = perFrame(s, frames);
  // The first advance is the starting frame, and the three after it each resume one wait. Steps of
  // zero show that nextFrame() counts frames, not time.
  s.advance(0.0f);
  EXPECT_EQ(frames, 0);
  s.advance(0.0f);
  s.advance(0.0f);
  s.advance(0.0f);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(t.isCompleted());
}

TEST(Task, ACancelledTaskStartingARoutineDuringShutdownLeavesNothing) {
  int steps = 0;
  auto lastWords = [](FrameScheduler& s, int& n) -> Task<> {
    try {
      co_await s.delay(5.0);
    } catch (const OperationCanceled&) {
      auto r = [](int& k) -> Routine {
        ++k;
        co_await nextFrame();
        ++k;
      };
      // This runs while the scheduler is being destroyed, since that is what cancels the delay.
      // The start must be refused before the body's first step, so steps stays 0 and no frame is
      // left.
      s.start(r(n));
    }
  };
  {
    FrameScheduler s;
    lastWords(s, steps).forget();
  }
  EXPECT_EQ(steps, 0);
}

// Without an advance the task is still waiting; result() throws at once and does not block.
TEST(Task, AskingAPendingTaskForItsResultIsAnErrorNotACrash) {
  FrameScheduler s;
  Task<int> t = valueAfter(s, 1.0, 4);
  EXPECT_THROW(t.result(), std::logic_error);
}
