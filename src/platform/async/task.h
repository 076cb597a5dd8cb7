// Tasks: cooperative coroutines on the main thread. A task starts running when it is called and
// runs until its first wait; whoever awaits it continues when it ends. Nobody has to await it:
// a task whose Task object is dropped runs on by itself and frees itself when it ends.
//
//   Task<> healthLoop(FrameScheduler& s, CancellationToken token) {
//     while (!token.isCancellationRequested()) {
//       updateBar();
//       co_await s.delay(1.0, token);   // ends the loop silently once the token is cancelled
//     }
//   }
//
// An error that escapes a task nobody awaited is logged when the task is freed; cancellation
// (OperationCanceled) is not an error and is never logged.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/cancellation.h"

namespace platform {

namespace task_detail {

// Logs an error nobody observed, unless it is a cancellation or an already logged rejection.
void reportUnobserved(std::exception_ptr error);
// True for an OperationCanceled.
bool isCancellation(std::exception_ptr error);

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool observed = false;
  bool done = false;
  int owners = 2;  // the Task object and the running body

  ~PromiseBase() {
    if (error && !observed) reportUnobserved(error);
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Drops one owner of the frame; the last one frees it.
template <class Promise>
void release(std::coroutine_handle<Promise> handle) {
  if (--handle.promise().owners == 0) handle.destroy();
}

template <class Promise>
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
    auto& p = self.promise();
    p.done = true;
    std::coroutine_handle<> next = p.continuation ? p.continuation : std::noop_coroutine();
    release(self);
    return next;
  }
  void await_resume() noexcept {}
};

}  // namespace task_detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : task_detail::PromiseBase {
    std::optional<T> value;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    task_detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
      value.emplace(std::forward<U>(v));
    }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool isCompleted() const { return !handle_ || handle_.promise().done; }
  bool isFaulted() const { return handle_ && handle_.promise().done && handle_.promise().error && !isCanceled(); }
  bool isCanceled() const { return handle_ && task_detail::isCancellation(handle_.promise().error); }
  // The value of a completed task (throws its error, if it ended by one).
  T& result() {
    auto& p = handle_.promise();
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    return *p.value;
  }
  // Lets the task run on by itself; same as dropping the Task object, but says so.
  void forget() { reset(); }

  auto operator co_await() noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> handle;
      bool await_ready() const noexcept { return handle.promise().done; }
      void await_suspend(std::coroutine_handle<> waiter) noexcept { handle.promise().continuation = waiter; }
      T await_resume() {
        auto& p = handle.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        return std::move(*p.value);
      }
    };
    return Awaiter{handle_};
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void reset() {
    if (handle_) task_detail::release(std::exchange(handle_, {}));
  }
  std::coroutine_handle<promise_type> handle_;
};

template <>
class [[nodiscard]] Task<void> {
 public:
  struct promise_type : task_detail::PromiseBase {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    task_detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
    void return_void() {}
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  // A task that is already complete.
  static Task completed();

  bool isCompleted() const { return !handle_ || handle_.promise().done; }
  bool isCanceled() const { return handle_ && task_detail::isCancellation(handle_.promise().error); }
  bool isFaulted() const { return handle_ && handle_.promise().done && handle_.promise().error && !isCanceled(); }
  // Rethrows the error of a completed task that ended by one.
  void result() {
    if (!handle_) return;
    auto& p = handle_.promise();
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
  }
  // Lets the task run on by itself; same as dropping the Task object, but says so.
  void forget() { reset(); }

  auto operator co_await() noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> handle;
      bool await_ready() const noexcept { return !handle || handle.promise().done; }
      void await_suspend(std::coroutine_handle<> waiter) noexcept { handle.promise().continuation = waiter; }
      void await_resume() {
        if (!handle) return;
        auto& p = handle.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
      }
    };
    return Awaiter{handle_};
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void reset() {
    if (handle_) task_detail::release(std::exchange(handle_, {}));
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
