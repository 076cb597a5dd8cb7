/*
 * Queues input as steps and turns them into one frame's state. The feed helpers pack their
 * arguments into an InputStep and append it to pending_. At FrameStart, phase() closes the old
 * frame, applies the playing script's steps for the new one, then drains pending_ into state_. Fed
 * steps therefore do not show in state() until that phase has run.
 */
#include "platform/input/input_service.h"

#include "platform/core/world.h"

namespace platform {

namespace {

InputStep stepOf(InputStep::Kind kind) {
  InputStep s;
  s.kind = kind;
  return s;
}

}  // namespace

void InputService::feedKey(InputStep::Kind kind, Key key) {
  InputStep s = stepOf(kind);
  s.key = key;
  feed(std::move(s));
}

void InputService::feedNamed(InputStep::Kind kind, const std::string& name, float value, Vec2 v) {
  InputStep s = stepOf(kind);
  s.name = name;
  s.value = value;
  s.vector = v;
  feed(std::move(s));
}

void InputService::setAxis(const std::string& name, float value) { feedNamed(InputStep::Kind::SetAxis, name, value, {}); }
void InputService::clearAxis(const std::string& name) { feedNamed(InputStep::Kind::ClearAxis, name, 0.0f, {}); }
void InputService::setStick(const std::string& name, Vec2 value) { feedNamed(InputStep::Kind::SetStick, name, 0.0f, value); }
void InputService::clearStick(const std::string& name) { feedNamed(InputStep::Kind::ClearStick, name, 0.0f, {}); }

void InputService::feedVector(InputStep::Kind kind, Vec2 v) {
  InputStep s = stepOf(kind);
  s.vector = v;
  feed(std::move(s));
}

void InputService::feedTouch(InputStep::Kind kind, int finger, Vec2 position) {
  InputStep s = stepOf(kind);
  s.finger = finger;
  s.vector = position;
  feed(std::move(s));
}

void InputService::play(InputScript script) {
  script_ = std::move(script);
  // The frame counter moves at the start of runFrame: the next frame is the current count + 1.
  scriptStart_ = world_.time().frameCount + 1;
}

bool InputService::scriptFinished() const {
  if (!scriptStart_) return true;
  // Before the script's first frame the difference is -1, and the cast keeps the comparison
  // signed. With a start of 42 and a last frame of 3, this turns true at frame count 45.
  return world_.time().frameCount - *scriptStart_ >= static_cast<std::int64_t>(script_.lastFrame());
}

void InputService::phase(FramePhase phase, float) {
  if (phase != FramePhase::FrameStart) return;
  // Must come before any step is applied: endFrame() wipes the key-down, key-up and movement marks
  // that the steps below set.
  state_.endFrame();
  if (scriptStart_) {
    const std::int64_t frame = world_.time().frameCount - *scriptStart_;
    if (frame >= 0) script_.apply(static_cast<std::uint64_t>(frame), state_);
  }
  // Fed steps go in after the script's, in the order they were fed.
  for (const InputStep& s : pending_) applyInputStep(s, state_);
  pending_.clear();
}

}  // namespace platform
