// Cooperative cancellation: a source that code cancels, tokens that waits and tasks poll.
#pragma once

#include <exception>
#include <memory>

namespace platform {

// Thrown into a task or routine whose wait ended because its token was cancelled. Tasks and
// routines that end by it end silently: cancelling is not an error.
class OperationCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was cancelled"; }
};

class CancellationToken {
 public:
  // A token without a source: it never reads as cancelled.
  CancellationToken() = default;

  bool isCancellationRequested() const { return state_ && state_->cancelled; }
  bool canBeCancelled() const { return state_ != nullptr; }
  void throwIfCancellationRequested() const {
    if (isCancellationRequested()) throw OperationCanceled();
  }

 private:
  friend class CancellationSource;
  struct State {
    bool cancelled = false;
  };
  explicit CancellationToken(std::shared_ptr<const State> state) : state_(std::move(state)) {}
  std::shared_ptr<const State> state_;
};

// Tokens keep the shared flag alive, so a token outliving its source still reads correctly.
class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}

  CancellationToken token() const { return CancellationToken(state_); }
  void cancel() { state_->cancelled = true; }
  bool isCancellationRequested() const { return state_->cancelled; }

 private:
  std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace platform
