/*
 * Tests a worker that runs posted jobs one after another on a thread of its own. Posting gives a
 * ticket that can be waited for, and finishAll waits for everything queued. Destroying the worker
 * does the same, so several tests end an inner scope before they look at results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/async/background_worker.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

// Keeps the worker busy until released, so that what is posted after it waits in the queue.
std::promise<void> holdUp(BackgroundWorker& worker) {
  std::promise<void> release;
  // share() makes the future copyable, so the job that captures it can be copied too.
  worker.post([gate = release.get_future().share()] { gate.wait(); });
  return release;
}

}  // namespace

TEST(BackgroundWorker, RunsJobsInTheOrderPostedOffThePostersThread) {
  BackgroundWorker worker("test worker");
  // Declared after the worker and so destroyed before it. If the test ends early, the abandoned
  // promise ends the wait and the worker can still finish.
  std::promise<void> release = holdUp(worker);
  std::vector<int> order;  // touched by the worker only, read after waiting
  std::thread::id ranOn;
  uint64_t tickets[3];
  for (int i = 0; i < 3; ++i)
    tickets[i] = worker.post([&order, &ranOn, i] {
      order.push_back(i);
      ranOn = std::this_thread::get_id();
    });
  // The three jobs and the one that holds the worker up, which counts as pending while it runs.
  EXPECT_EQ(worker.pendingCount(), 4u) << "held up: nothing ran yet";
  EXPECT_LT(tickets[0], tickets[1]);
  release.set_value();
  worker.waitFor(tickets[1]);
  EXPECT_GE(order.size(), 2u);
  worker.finishAll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(worker.pendingCount(), 0u);
}

TEST(BackgroundWorker, DestructionFinishesEveryQueuedJob) {
  int ran = 0;
  {
    BackgroundWorker worker("test worker");
    // Keeps the worker busy for 50 ms, so the five jobs are most likely still queued when the
    // scope ends.
    worker.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    for (int i = 0; i < 5; ++i) worker.post([&ran] { ++ran; });
  }
  EXPECT_EQ(ran, 5);
}

TEST(BackgroundWorker, AJobThatThrowsIsLoggedAndTheNextRuns) {
  LogCapture log;
  bool next = false;
  {
    BackgroundWorker worker("test worker");
    worker.post([] { throw std::runtime_error("disk on fire"); });
    worker.post([&next] { next = true; });
    worker.finishAll();
  }
  EXPECT_TRUE(next);
  // The entry names the worker and carries the exception's text.
  EXPECT_EQ(log.count(log::Level::Error, "test worker: a job ended by an error: disk on fire"), 1u);
}

TEST(BackgroundWorker, WaitingWithNothingPostedReturnsAtOnce) {
  BackgroundWorker worker("test worker");
  worker.finishAll();
  // No ticket was handed out yet, and waiting for 0 must not block.
  worker.waitFor(0);
  EXPECT_EQ(worker.pendingCount(), 0u);
}
