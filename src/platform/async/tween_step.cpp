/*
 * Runs completion calls and plays a sequence's steps in order, several in one pass if the time
 * allows.
 */
#include "platform/async/tween_step.h"

#include <algorithm>

#include "platform/async/async_log.h"

namespace platform {

void TweenStep::complete() {
  // Set before the call, so a kill of this step from inside it finds it ended and returns.
  finished = true;
  if (!onComplete) return;
  try {
    onComplete();
  } catch (...) {
    async_detail::reportError("A tween's completion call failed: " +
                              async_detail::describe(std::current_exception()));
  }
}

double SequenceStep::advance(double dt) {
  while (current_ < steps_.size()) {
    TweenStep& step = *steps_[current_];
    const double left = step.step(dt);
    if (left < 0.0) return -1.0;
    // Moved on first, because a completing kill from inside the call re-enters here and must
    // continue with the following step.
    ++current_;
    step.complete();
    if (root().killed) return -1.0;  // the completion call killed the sequence
    // With steps of 0.3 s and 0.5 s, a dt of 0.4 ends the first and starts the second 0.1 s in.
    dt = left;
  }
  return dt;
}

bool SequenceStep::animates(const void* key) const {
  return std::any_of(steps_.begin(), steps_.end(), [key](const auto& s) { return s->animates(key); });
}

bool SequenceStep::targetsAlive() const {
  // Steps already played no longer matter, so their targets may be gone.
  return std::all_of(steps_.begin() + static_cast<std::ptrdiff_t>(current_), steps_.end(),
                     [](const auto& s) { return s->targetsAlive(); });
}

}  // namespace platform
