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
#include <stdexcept>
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

template <class T>
class Task;

namespace task_detail {

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object();
  FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
  void return_void() {}
};

// Marks the outcome as seen and rethrows its error, if any; then the value, if any.
template <class T>
std::add_lvalue_reference_t<T> outcome(Promise<T>& p) {
  if (!p.done) throw std::logic_error("the task has not completed yet");
  p.observed = true;
  if (p.error) std::rethrow_exception(p.error);
  if constexpr (!std::is_void_v<T>) return *p.value;
}

}  // namespace task_detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = task_detail::Promise<T>;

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
  static Task completed()
    requires std::is_void_v<T>
  {
    co_return;
  }

  bool isCompleted() const { return !handle_ || handle_.promise().done; }
  bool isCanceled() const { return handle_ && task_detail::isCancellation(handle_.promise().error); }
  bool isFaulted() const { return handle_ && handle_.promise().done && handle_.promise().error && !isCanceled(); }
  // The outcome of a completed task: its value, or its error rethrown.
  std::add_lvalue_reference_t<T> result() {
    if constexpr (std::is_void_v<T>) {
      if (handle_) task_detail::outcome(handle_.promise());
    } else {
      return task_detail::outcome(handle_.promise());
    }
  }
  // Lets the task run on by itself; same as dropping the Task object, but says so.
  void forget() { reset(); }

  auto operator co_await() noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> handle;
      bool await_ready() const noexcept { return !handle || handle.promise().done; }
      void await_suspend(std::coroutine_handle<> waiter) noexcept { handle.promise().continuation = waiter; }
      T await_resume() {
        if constexpr (std::is_void_v<T>) {
          if (handle) task_detail::outcome(handle.promise());
        } else {
          return std::move(task_detail::outcome(handle.promise()));
        }
      }
    };
    return Awaiter{handle_};
  }

 private:
  friend struct task_detail::Promise<T>;
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void reset() {
    if (handle_) task_detail::release(std::exchange(handle_, {}));
  }
  std::coroutine_handle<promise_type> handle_;
};

template <class T>
Task<T> task_detail::Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> task_detail::Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace platform
