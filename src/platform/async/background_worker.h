// One thread that runs jobs one after another, in the order they were posted: work that waits on
// something slow (a file write waiting for the disk) leaves the frame, and what one job wrote is
// never overtaken by an earlier job.
//
// The thread starts with the first job. Destroying the worker finishes every posted job first,
// so nothing posted is dropped at exit. A job that throws is logged and the next one runs. When
// no thread can be started, jobs run at once on the poster's thread instead of being lost.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class BackgroundWorker {
 public:
  // `name` says whose jobs these are in the log.
  explicit BackgroundWorker(std::string name);
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Queues the job behind every job posted before it; returns its ticket.
  uint64_t post(std::function<void()> job);
  // Blocks until the job of this ticket and every job before it have run.
  void waitFor(uint64_t ticket);
  // Blocks until every job posted so far has run.
  void finishAll();
  // Jobs posted and not yet finished.
  uint64_t pendingCount() const;

 private:
  void run();
  void runJob(const std::function<void()>& job) const;

  const std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or the worker stops
  std::condition_variable done_;  // a job finished
  std::deque<std::function<void()>> jobs_;
  uint64_t posted_ = 0;
  uint64_t finished_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
