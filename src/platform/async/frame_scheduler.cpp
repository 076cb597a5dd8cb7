/*
 * Keeps a list of started routines and a list of suspended task delays, and resumes the due ones
 * from advance(), routines first. Resumed code may start, stop or await more, so the passes walk
 * by index and leave finished entries and null slots in place until compact() removes them;
 * advancing_ marks that time. An entry owns its routine's coroutine frame until finish() destroys
 * it, while delay nodes live in the waiting tasks' frames and are only pointed to.
 */
#include "platform/async/frame_scheduler.h"

#include <algorithm>
#include <string>

#include "platform/async/async_log.h"

namespace platform {

using routine_detail::Entry;

std::uint64_t routine_detail::currentFrame(const Entry& entry) { return entry.scheduler->currentFrame(); }

// ---- handles ----

bool RoutineHandle::isRunning() const {
  auto entry = entry_.lock();
  return entry && entry->state != Entry::State::Finished;
}

void RoutineHandle::stop() const {
  if (auto entry = entry_.lock()) entry->scheduler->stopEntry(*entry);
}

// ---- task delays ----

TaskDelay::TaskDelay(FrameScheduler& scheduler, double seconds, CancellationToken token)
    : scheduler_(scheduler) {
  node_.wait.seconds = seconds;
  node_.token = std::move(token);
  if (!acceptWaitLength(seconds, "task delay")) {
    rejected_ = true;
    readyNow_ = true;
  } else if (node_.token.isCancellationRequested()) {
    // Skips the suspension, so await_resume throws OperationCanceled at once and the node never
    // enters the scheduler's list.
    node_.cancelled = true;
    readyNow_ = true;
  }
}

void TaskDelay::await_suspend(std::coroutine_handle<> waiter) {
  node_.waiter = waiter;
  // advanceDelays skips the node while the frame number is not above this one: armed in frame 7,
  // even a zero delay ends in frame 8 at the earliest.
  node_.wait.armedFrame = scheduler_.currentFrame();
  scheduler_.addDelay(&node_);
}

void TaskDelay::await_resume() const {
  if (rejected_) throw DelayRejected("a task cannot wait a negative time");
  if (node_.cancelled) throw OperationCanceled();
}

// ---- scheduler ----

FrameScheduler::FrameScheduler(FrameSource frames) : frames_(std::move(frames)) {}

FrameScheduler::~FrameScheduler() {
  shuttingDown_ = true;
  ++advancing_;  // destructors of routine locals may stop others: keep the list in place
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    EntryPtr entry = routines_[i];
    if (entry->state == Entry::State::Waiting) finish(*entry);
  }
  routines_.clear();
  --advancing_;
  // Pending delays end as cancelled so their tasks unwind and free themselves. A task that keeps
  // asking for delays while the scheduler goes away gets a bounded number of passes.
  for (int pass = 0; pass < 100 && !delays_.empty(); ++pass) {
    std::vector<task_detail::DelayNode*> pending;
    // Resumed tasks may ask for new delays; these go into the emptied delays_ for the next pass
    // instead of growing the list being walked.
    pending.swap(delays_);
    for (auto* node : pending) {
      node->cancelled = true;
      node->waiter.resume();
    }
  }
  if (!delays_.empty())
    async_detail::reportError(std::to_string(delays_.size()) +
                              " tasks kept waiting while their scheduler shut down and were abandoned");
}

std::uint64_t FrameScheduler::currentFrame() const { return frames_ ? frames_() : ownFrame_; }

RoutineHandle FrameScheduler::start(Routine routine, Owner owner) {
  if (!routine.valid() || shuttingDown_) return {};  // a routine given while shutting down is dropped
  auto entry = std::make_shared<Entry>();
  entry->scheduler = this;
  Routine::Handle root = routine.release();
  // Must be set before run(): the first wait is armed through this pointer, and awaited child
  // routines copy it from their parent.
  root.promise().entry = entry.get();
  entry->root = root;
  entry->current = root;
  entry->owner = owner.key;
  entry->keepRunning = std::move(owner.keepRunning);
  run(entry);
  if (entry->state == Entry::State::Finished) return RoutineHandle(entry);  // expires at once
  routines_.push_back(entry);
  return RoutineHandle(entry);
}

void FrameScheduler::run(const EntryPtr& entry) {
  entry->state = Entry::State::Running;
  entry->current.resume();
  // The entry holds an untyped handle, so the typed one is rebuilt to reach the promise. The root
  // is tested rather than current, because a child that ends hands control straight back to its
  // parent within the same resume.
  auto root = Routine::Handle::from_address(entry->root.address());
  if (root.done()) {
    // The error lives in the promise, so it is read before finish() destroys the frame.
    if (auto error = root.promise().error) async_detail::reportFailure(error, "A routine");
    finish(*entry);
  } else if (entry->stopRequested) {
    finish(*entry);
  } else {
    entry->state = Entry::State::Waiting;
  }
}

void FrameScheduler::finish(Entry& entry) {
  entry.state = Entry::State::Finished;
  if (entry.root) {
    // Cleared before the destroy, so a local's destructor that stops this same routine finds it
    // finished and the frame is not destroyed twice.
    auto root = std::exchange(entry.root, {});
    entry.current = {};
    root.destroy();  // local destructors may stop or start other routines: all bookkeeping is done
  }
}

void FrameScheduler::stopEntry(Entry& entry) {
  switch (entry.state) {
    case Entry::State::Finished:
      return;
    case Entry::State::Running:
      entry.stopRequested = true;  // its frame is executing: it goes when it next suspends
      return;
    case Entry::State::Waiting:
      finish(entry);
      return;
  }
}

void FrameScheduler::stop(const RoutineHandle& handle) { handle.stop(); }

void FrameScheduler::stopAll(const void* ownerKey) {
  // Routines started without an owner carry a null key, and a null argument would otherwise match
  // them all.
  if (!ownerKey) return;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    EntryPtr entry = routines_[i];
    if (entry->owner == ownerKey) stopEntry(*entry);
  }
  if (!advancing_) compact();
}

std::size_t FrameScheduler::runningRoutines() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const EntryPtr& e) {
    return e->state != Entry::State::Finished;
  }));
}

std::size_t FrameScheduler::pendingDelays() const {
  return static_cast<std::size_t>(std::count_if(delays_.begin(), delays_.end(), [](auto* n) { return n != nullptr; }));
}

void FrameScheduler::advance(float dt) {
  const std::uint64_t frame = currentFrame();
  ++advancing_;
  advanceRoutines(frame, dt);
  advanceDelays(frame, dt);
  --advancing_;
  compact();
  // Raised last, so waits armed during the pass carry the number of the frame just run: armed in
  // 1, they are first looked at by the next advance(), in frame 2.
  if (!frames_) ++ownFrame_;
}

void FrameScheduler::advanceRoutines(std::uint64_t frame, float dt) {
  // Routines started during this pass were armed in this frame and are skipped by their wait.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // A resumed routine may start another and make routines_ reallocate; the copy stays valid
    // where a reference into the vector would dangle.
    EntryPtr entry = routines_[i];
    if (entry->state != Entry::State::Waiting) continue;
    if (frame <= entry->wait.armedFrame) continue;
    // Asked before the wait is advanced, so a routine whose owner is gone ends now, even in the
    // middle of a long wait.
    if (entry->keepRunning && !entry->keepRunning()) {
      finish(*entry);
      continue;
    }
    if (!entry->wait.advance(frame, dt)) continue;
    run(entry);
  }
}

void FrameScheduler::advanceDelays(std::uint64_t frame, float dt) {
  for (std::size_t i = 0; i < delays_.size(); ++i) {
    task_detail::DelayNode* node = delays_[i];
    if (!node || frame <= node->wait.armedFrame) continue;
    // Tested before the time, so a delay that is cancelled and due in the same frame ends as
    // cancelled.
    if (node->token.isCancellationRequested()) {
      node->cancelled = true;
    } else if (!node->wait.advance(frame, dt)) {
      continue;
    }
    delays_[i] = nullptr;  // the node lives in the task's frame, which may end on resumption
    node->waiter.resume();
  }
}

void FrameScheduler::compact() {
  std::erase_if(routines_, [](const EntryPtr& e) { return e->state == Entry::State::Finished; });
  std::erase(delays_, nullptr);
}

}  // namespace platform
