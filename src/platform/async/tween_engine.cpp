/*
 * Holds a list of steps, each stamped with the frame it was made in, and moves the outermost ones
 * on once per pass. The list and the enclosing sequences own the steps; handles point to them
 * weakly, so a call through a handle whose step is gone does nothing. Ending a step only sets a
 * flag, and compact() later drops its entry.
 */
#include "platform/async/tween_engine.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

bool running(const TweenStep& s) { return !s.killed && !s.finished; }

}  // namespace

bool TweenHandle::isActive() const {
  auto s = step_.lock();
  // A killed sequence does not flag the steps it holds, so the root has to be asked as well.
  return s && running(*s) && running(s->root());
}

TweenHandle& TweenHandle::setDelay(double seconds) {
  // Written so that NaN, like a negative delay, becomes 0.
  if (auto s = step_.lock()) s->delay = seconds > 0.0 ? seconds : 0.0;
  return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto s = step_.lock()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
  if (auto s = step_.lock()) s->onComplete = std::move(call);
  return *this;
}

void TweenHandle::kill(bool complete) const {
  auto s = step_.lock();
  if (!s) return;
  TweenStep& root = s->root();
  if (!running(root)) return;
  if (complete) {
    // Jumping to the end makes the completion calls of every step on the way.
    root.step(std::numeric_limits<double>::infinity());
    // A completion call made during the jump may itself have killed the root, whose own call is
    // then left out.
    if (!root.killed) root.complete();
  }
  root.killed = true;
}

SequenceHandle& SequenceHandle::append(const TweenHandle& tween) {
  auto seq = sequence_.lock();
  auto s = tween.step();
  // A step that already sits in a sequence is left where it is. Setting the parent is enough to
  // stop it running alone, as passes skip entries with one.
  if (seq && s && s.get() != seq.get() && !s->parent) seq->append(std::move(s));
  return *this;
}

SequenceHandle& SequenceHandle::appendInterval(double seconds) {
  if (auto seq = sequence_.lock()) seq->append(std::make_shared<IntervalStep>(seconds > 0.0 ? seconds : 0.0));
  return *this;
}

TweenEngine::TweenEngine(FrameSource frames) : frames_(std::move(frames)) {}

TweenHandle TweenEngine::add(std::shared_ptr<TweenStep> step) {
  TweenHandle handle(step);
  entries_.push_back({std::move(step), currentFrame()});
  return handle;
}

TweenHandle TweenEngine::to(float& value, float end, float duration) {
  float* v = &value;
  return to<float>({v, {}}, [v] { return *v; }, [v](const float& x) { *v = x; }, end, duration);
}

SequenceHandle TweenEngine::sequence() {
  auto seq = std::make_shared<SequenceStep>();
  SequenceHandle handle(seq);
  // A sequence still empty at its first pass ends there, so its steps should be appended in the
  // frame that makes it.
  entries_.push_back({std::move(seq), currentFrame()});
  return handle;
}

int TweenEngine::kill(const void* targetKey, bool complete) {
  int count = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Completion calls may add tweens and so reallocate the list; hence the index and a reference
    // of our own.
    auto step = entries_[i].step;
    if (step->parent || !running(*step) || !step->animates(targetKey)) continue;
    TweenHandle(step).kill(complete);
    ++count;
  }
  // Erasing during a pass would shift the entries under its index; the pass compacts at its end
  // instead.
  if (!advancing_) compact();
  return count;
}

void TweenEngine::advance(float dt) {
  const std::uint64_t frame = currentFrame();
  ++advancing_;
  // Tweens made during this pass were armed in this frame and wait for the next.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (frame <= entries_[i].armedFrame) continue;
    auto step = entries_[i].step;
    if (step->parent || !running(*step)) continue;
    if (!step->targetsAlive()) {
      step->killed = true;
      continue;
    }
    if (step->step(dt) >= 0.0 && !step->killed) step->complete();
  }
  --advancing_;
  compact();
  // Without a frame source, passes are the frames. A tween made before the first pass is stamped
  // 1, skipped by that pass (1 <= 1) and first moved by the second, in frame 2.
  if (!frames_) ++ownFrame_;
}

std::size_t TweenEngine::activeTweens() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return !e.step->parent && running(*e.step);
  }));
}

void TweenEngine::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.step->parent || !running(*e.step); });
}

}  // namespace platform
