#include "platform/input/input_service.h"

#include "platform/core/world.h"

namespace platform {

void InputService::setAxis(const std::string& name, float value) {
  InputStep s{0, InputStep::Kind::SetAxis};
  s.name = name;
  s.value = value;
  feed(std::move(s));
}

void InputService::clearAxis(const std::string& name) {
  InputStep s{0, InputStep::Kind::ClearAxis};
  s.name = name;
  feed(std::move(s));
}

void InputService::setStick(const std::string& name, Vec2 value) {
  InputStep s{0, InputStep::Kind::SetStick};
  s.name = name;
  s.vector = value;
  feed(std::move(s));
}

void InputService::clearStick(const std::string& name) {
  InputStep s{0, InputStep::Kind::ClearStick};
  s.name = name;
  feed(std::move(s));
}

void InputService::feedVector(InputStep::Kind kind, Vec2 v) {
  InputStep s{0, kind};
  s.vector = v;
  feed(std::move(s));
}

void InputService::feedTouch(InputStep::Kind kind, int finger, Vec2 position) {
  InputStep s{0, kind};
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
  return world_.time().frameCount - *scriptStart_ >= static_cast<std::int64_t>(script_.lastFrame());
}

void InputService::phase(FramePhase phase, float) {
  if (phase != FramePhase::FrameStart) return;
  state_.endFrame();
  if (scriptStart_) {
    const std::int64_t frame = world_.time().frameCount - *scriptStart_;
    if (frame >= 0) script_.apply(static_cast<std::uint64_t>(frame), state_);
  }
  for (const InputStep& s : pending_) applyInputStep(s, state_);
  pending_.clear();
}

}  // namespace platform
