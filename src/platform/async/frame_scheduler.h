// The per-frame scheduler of routines and task delays, advanced with explicit frame times.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/routine.h"
#include "platform/async/timed_wait.h"

namespace platform {

class FrameScheduler;

namespace task_detail {

// One suspended task waiting for a delay; it lives in the task's coroutine frame.
struct DelayNode {
  TimedWait wait;
  CancellationToken token;
  std::coroutine_handle<> waiter;
  bool cancelled = false;
};

}  // namespace task_detail

// `co_await scheduler.delay(seconds, token)` inside a task (or any coroutine but a routine).
class [[nodiscard]] TaskDelay {
 public:
  TaskDelay(FrameScheduler& scheduler, double seconds, CancellationToken token);
  TaskDelay(const TaskDelay&) = delete;
  TaskDelay& operator=(const TaskDelay&) = delete;

  bool await_ready() const noexcept { return readyNow_; }
  void await_suspend(std::coroutine_handle<> waiter);
  void await_resume() const;

 private:
  FrameScheduler& scheduler_;
  task_detail::DelayNode node_;
  bool readyNow_ = false;
  bool rejected_ = false;
};

// Who owns a routine: `key` groups the routines stopAll() stops; `keepRunning` is asked before
// every resumption and stops the routine for good when it answers false.
struct RoutineOwner {
  const void* key = nullptr;
  std::function<bool()> keepRunning;
};

class FrameScheduler {
 public:
  // The frame number, constant during a frame and changing between frames. Without a source the
  // scheduler counts its own frames: each advance() closes one.
  using FrameSource = std::function<std::uint64_t()>;

  using Owner = RoutineOwner;

  explicit FrameScheduler(FrameSource frames = {});
  // Stops every routine and ends every pending delay as cancelled.
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  std::uint64_t currentFrame() const;

  // The routine phase of one frame: resumes the routines and task delays that are due.
  void advance(float dt);

  // Runs the routine at once to its first wait and keeps it until it ends or is stopped.
  RoutineHandle start(Routine routine, Owner owner = {});
  void stop(const RoutineHandle& handle);
  void stopAll(const void* ownerKey);
  std::size_t runningRoutines() const;

  // A delay in scaled seconds for tasks: see TimedWait for when it ends. It ends early, by
  // OperationCanceled, in the first frame after a cancellation of `token` is seen; a negative
  // length is logged and rejected by DelayRejected.
  TaskDelay delay(double seconds, CancellationToken token = {}) { return TaskDelay(*this, seconds, std::move(token)); }
  // Resumes the task in the next frame.
  TaskDelay nextFrame(CancellationToken token = {}) { return delay(0.0, std::move(token)); }
  std::size_t pendingDelays() const;
  bool shuttingDown() const { return shuttingDown_; }

 private:
  friend class TaskDelay;
  friend class RoutineHandle;
  using EntryPtr = std::shared_ptr<routine_detail::Entry>;

  void run(const EntryPtr& entry);
  void finish(routine_detail::Entry& entry);
  void stopEntry(routine_detail::Entry& entry);
  void advanceRoutines(std::uint64_t frame, float dt);
  void advanceDelays(std::uint64_t frame, float dt);
  void addDelay(task_detail::DelayNode* node) { delays_.push_back(node); }
  void compact();

  FrameSource frames_;
  std::uint64_t ownFrame_ = 1;
  std::vector<EntryPtr> routines_;
  std::vector<task_detail::DelayNode*> delays_;
  int advancing_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace platform
