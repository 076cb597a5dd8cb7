/*
 * Passes jobs from posting threads to one worker thread through a queue guarded by mutex_. post()
 * numbers each job by raising posted_, and run() raises finished_ after each one, so with jobs
 * ending in queue order a ticket is done once finished_ reaches it. A job must not wait for its
 * own ticket: finished_ rises only after it returns.
 */
#include "platform/async/background_worker.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/async/async_log.h"

namespace platform {

BackgroundWorker::BackgroundWorker(std::string name) : name_(std::move(name)) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The thread empties the queue before it ends.
  if (thread_.joinable()) thread_.join();
}

uint64_t BackgroundWorker::post(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
      // No thread to be had: the work is done now rather than lost.
      const uint64_t ticket = ++posted_;
      // Unlocked so that the job can post or read pendingCount() without deadlocking on mutex_.
      lock.unlock();
      async_detail::reportError(name_ + ": no worker thread (" + e.what() + "); the job runs at once");
      runJob(job);
      lock.lock();
      ++finished_;
      done_.notify_all();
      return ticket;
    }
  }
  jobs_.push_back(std::move(job));
  const uint64_t ticket = ++posted_;
  lock.unlock();
  wake_.notify_one();
  return ticket;
}

void BackgroundWorker::waitFor(uint64_t ticket) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ >= ticket; });
}

void BackgroundWorker::finishAll() {
  std::unique_lock lock(mutex_);
  // Read once, so later posts do not prolong the wait: with posted_ at 5 it ends when finished_
  // reaches 5, even if a sixth job is queued.
  const uint64_t last = posted_;
  done_.wait(lock, [&] { return finished_ >= last; });
}

uint64_t BackgroundWorker::pendingCount() const {
  std::lock_guard lock(mutex_);
  return posted_ - finished_;
}

void BackgroundWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    runJob(job);
    lock.lock();
    ++finished_;
    done_.notify_all();
  }
}

void BackgroundWorker::runJob(const std::function<void()>& job) const {
  try {
    // An exception leaving the thread function would end the program; caught here, it also lets
    // finished_ rise so that waiters wake.
    job();
  } catch (...) {
    async_detail::reportError(name_ + ": a job ended by an error: " + async_detail::describe(std::current_exception()));
  }
}

}  // namespace platform
