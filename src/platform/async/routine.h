// Routines: coroutines that the frame scheduler resumes once per frame.
//
//   Routine bounce(Transform& bar) {
//     float timer = 0;
//     while (timer < 0.2f) { ...; co_await nextFrame(); }
//     co_await waitSeconds(1.5);
//     co_await otherRoutine();   // runs the other routine inside this one, to its end
//   }
//
// A Routine does nothing until it is started on a scheduler; starting runs it to its first wait.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/async/timed_wait.h"

namespace platform {

class FrameScheduler;

namespace routine_detail {

// What the scheduler keeps of one started routine (the whole chain of routines it awaits).
struct Entry {
  enum class State { Running, Waiting, Finished };
  FrameScheduler* scheduler = nullptr;
  std::coroutine_handle<> root;     // owned: destroying it destroys the awaited children too
  std::coroutine_handle<> current;  // the innermost routine of the chain, resumed next
  TimedWait wait;
  std::function<bool()> keepRunning;  // empty: always
  const void* owner = nullptr;
  State state = State::Running;
  bool stopRequested = false;
};

// The frame the scheduler is in, for arming a wait.
std::uint64_t currentFrame(const Entry& entry);

// Marker base of what a routine may await.
struct Awaitable {};

}  // namespace routine_detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    routine_detail::Entry* entry = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent routine, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
          auto& p = self.promise();
          if (p.continuation) {
            p.entry->current = p.continuation;
            return p.continuation;
          }
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Only routine waits belong in a routine: task delays would bypass the scheduler's record.
    template <class A>
      requires std::derived_from<std::remove_cvref_t<A>, routine_detail::Awaitable> ||
               std::same_as<std::remove_cvref_t<A>, Routine>
    A&& await_transform(A&& awaitable) noexcept {
      return std::forward<A>(awaitable);
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another runs it as part of the same started routine.
  auto operator co_await() & noexcept { return ChildAwaiter{handle_}; }
  auto operator co_await() && noexcept { return ChildAwaiter{handle_}; }

 private:
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().entry = parent.promise().entry;
      child.promise().continuation = parent;
      parent.promise().entry->current = child;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };

  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace routine_detail {

struct WaitAwaiter : Awaitable {
  double seconds = 0.0;
  bool rejected = false;

  bool await_ready() const noexcept { return rejected; }
  void await_suspend(Routine::Handle self) noexcept {
    Entry& entry = *self.promise().entry;
    entry.current = self;
    entry.wait = TimedWait::armed(seconds, currentFrame(entry));
  }
  void await_resume() const {
    if (rejected) throw DelayRejected("a routine cannot wait a negative time");
  }
};

}  // namespace routine_detail

// Resumes the routine in the next frame's routine phase.
inline routine_detail::WaitAwaiter nextFrame() { return {{}, 0.0, false}; }

// Resumes the routine in the first frame where the scaled frame times since this one reach
// `seconds` (at least the next frame). A negative wait is logged and ends the routine.
inline routine_detail::WaitAwaiter waitSeconds(double seconds) {
  return {{}, seconds, !acceptWaitLength(seconds, "routine wait")};
}

// A started routine. Reads as not running once it has finished or been stopped; stopping a
// routine that is not running does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<routine_detail::Entry> entry) : entry_(std::move(entry)) {}

  bool isRunning() const;
  void stop() const;
  explicit operator bool() const { return isRunning(); }

 private:
  friend class FrameScheduler;
  std::weak_ptr<routine_detail::Entry> entry_;
};

}  // namespace platform
