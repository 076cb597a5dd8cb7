// The tween engine: tweens of values and sequences of them on scaled time, advanced with
// explicit frame times. Tweens do not look at whether their object is active: they run on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/tween_step.h"

namespace platform {

// A tween or sequence made by the engine. Reads as inactive once it has ended or been killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenStep> step) : step_(std::move(step)) {}

  bool isActive() const;
  explicit operator bool() const { return isActive(); }

  // Waits this long (scaled seconds) before it begins; the start value is read when it begins.
  TweenHandle& setDelay(double seconds);
  TweenHandle& setEase(Ease ease);
  TweenHandle& onComplete(std::function<void()> call);
  // Ends it (and any sequence holding it) now: without its completion call, or, with
  // `complete`, after jumping to the end and making the completion calls.
  void kill(bool complete = false) const;

  std::shared_ptr<TweenStep> step() const { return step_.lock(); }

 private:
  std::weak_ptr<TweenStep> step_;
};

class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceStep> sequence)
      : TweenHandle(sequence), sequence_(std::move(sequence)) {}

  // Moves the tween into this sequence, to run after what is already there; it stops running
  // on its own.
  SequenceHandle& append(const TweenHandle& tween);
  SequenceHandle& appendInterval(double seconds);

 private:
  std::weak_ptr<SequenceStep> sequence_;
};

class TweenEngine {
 public:
  // As for the frame scheduler: a tween made in some frame is first advanced in the next one.
  using FrameSource = std::function<std::uint64_t()>;

  explicit TweenEngine(FrameSource frames = {});
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // A value read by `get` and written by `set`, from its value when the tween begins to `end`.
  template <class V>
  TweenHandle to(TweenTarget target, std::function<V()> get, std::function<void(const V&)> set, V end,
                 float duration) {
    return add(std::make_shared<ValueTween<V>>(std::move(target), std::move(get), std::move(set), end, duration));
  }
  // A plain float that outlives the tween; kill by target with its address.
  TweenHandle to(float& value, float end, float duration);

  SequenceHandle sequence();

  // Kills every tween and sequence animating the target; returns how many.
  int kill(const void* targetKey, bool complete = false);

  // The tween phase of one frame.
  void advance(float dt);
  std::size_t activeTweens() const;

 private:
  struct Entry {
    std::shared_ptr<TweenStep> step;
    std::uint64_t armedFrame = 0;
  };
  TweenHandle add(std::shared_ptr<TweenStep> step);
  std::uint64_t currentFrame() const { return frames_ ? frames_() : ownFrame_; }
  void compact();

  FrameSource frames_;
  std::uint64_t ownFrame_ = 1;
  std::vector<Entry> entries_;
  int advancing_ = 0;
};

}  // namespace platform
