// The pieces a tween's timeline is made of: value tweens, intervals and sequences of them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/ease.h"
#include "platform/async/timed_wait.h"

namespace platform {

// What a tween animates: `key` is what kill-by-target matches, `alive` (empty: always) tells
// whether the thing still exists; a tween whose target is gone ends without its completion call.
struct TweenTarget {
  const void* key = nullptr;
  std::function<bool()> alive;
};

class TweenStep {
 public:
  virtual ~TweenStep() = default;

  // Moves the step on by dt seconds, its delay first. While it runs the result is negative; once
  // it has ended, the part of dt it did not use (>= 0).
  double step(double dt) {
    if (!delayOver_) {
      delayElapsed_ += dt;
      if (!TimedWait::reached(delayElapsed_, delay)) return -1.0;
      delayOver_ = true;
      dt = delayElapsed_ > delay ? delayElapsed_ - delay : 0.0;
    }
    return advance(dt);
  }
  virtual bool animates(const void* key) const = 0;
  virtual bool targetsAlive() const = 0;

  double delay = 0.0;
  Ease ease = kDefaultEase;  // used by value tweens
  std::function<void()> onComplete;
  TweenStep* parent = nullptr;  // the sequence holding this step, if any
  bool killed = false;
  bool finished = false;

  // The step that is advanced by the engine: this one or the outermost sequence holding it.
  TweenStep& root() {
    TweenStep* s = this;
    while (s->parent) s = s->parent;
    return *s;
  }
  // Runs the completion call, reporting (not throwing) an error escaping it.
  void complete();

 protected:
  // The step's own time, after its delay.
  virtual double advance(double dt) = 0;

 private:
  double delayElapsed_ = 0.0;
  bool delayOver_ = false;
};

// Component-wise interpolation without clamping (eases may overshoot): float, Vec2, Vec3, ...
template <class V>
V interpolate(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}

// Animates a value from what it is when the tween begins (after its delay) to `end`.
template <class V>
class ValueTween final : public TweenStep {
 public:
  ValueTween(TweenTarget target, std::function<V()> get, std::function<void(const V&)> set, V end, float duration)
      : target_(std::move(target)), get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration) {}

  bool animates(const void* key) const override { return key && key == target_.key; }
  bool targetsAlive() const override { return !target_.alive || target_.alive(); }

 protected:
  double advance(double dt) override {
    if (!begun_) {
      from_ = get_();
      begun_ = true;
    }
    elapsed_ += dt;
    const double t = elapsed_;
    if (!(duration_ > 0.0f) || TimedWait::reached(t, duration_)) {
      set_(end_);
      const double over = t - (duration_ > 0.0f ? duration_ : 0.0f);
      return over > 0.0 ? over : 0.0;
    }
    set_(interpolate(from_, end_, applyEase(ease, static_cast<float>(t / duration_))));
    return -1.0;
  }

 private:
  TweenTarget target_;
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V from_{};
  V end_;
  float duration_;
  double elapsed_ = 0.0;
  bool begun_ = false;
};

// A pause inside a sequence.
class IntervalStep final : public TweenStep {
 public:
  explicit IntervalStep(double seconds) : seconds_(seconds) {}
  bool animates(const void*) const override { return false; }
  bool targetsAlive() const override { return true; }

 protected:
  double advance(double dt) override {
    elapsed_ += dt;
    if (!TimedWait::reached(elapsed_, seconds_)) return -1.0;
    return elapsed_ > seconds_ ? elapsed_ - seconds_ : 0.0;
  }

 private:
  double seconds_;
  double elapsed_ = 0.0;
};

// Steps run one after another; time left over by one step goes on to the next.
class SequenceStep final : public TweenStep {
 public:
  void append(std::shared_ptr<TweenStep> step) {
    step->parent = this;
    steps_.push_back(std::move(step));
  }
  bool animates(const void* key) const override;
  bool targetsAlive() const override;

 protected:
  double advance(double dt) override;

 private:
  std::vector<std::shared_ptr<TweenStep>> steps_;
  std::size_t current_ = 0;
};

}  // namespace platform
