// The world's input. The window and scripted input feed it at any time; what is fed becomes
// this frame's input at the start of the next frame (the FrameStart phase), so every component
// of a frame reads the same state, and tests read it after runFrame().
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/world_service.h"
#include "platform/input/input_script.h"
#include "platform/input/input_state.h"

namespace platform {

class World;

class InputService : public WorldService {
 public:
  explicit InputService(World& world) : WorldService({FramePhase::FrameStart}, PhaseOrder::First), world_(world) {}

  const InputState& state() const { return state_; }
  bool keyDown(Key key) const { return state_.keyDown(key); }
  bool key(Key key) const { return state_.key(key); }
  bool keyUp(Key key) const { return state_.keyUp(key); }
  float axis(std::string_view name) const { return state_.axis(name); }
  const std::vector<Touch>& touches() const { return state_.touches(); }
  // The touches no on-screen widget took: what the game's touch handling reads.
  std::vector<Touch> gameTouches() const { return state_.gameTouches(); }
  // The widget layer marks the pointers it takes (in the frame's start, after sampling).
  InputState& mutableState() { return state_; }

  void press(Key key) { feedKey(InputStep::Kind::Press, key); }
  void release(Key key) { feedKey(InputStep::Kind::Release, key); }
  void moveMouseTo(Vec2 position) { feedVector(InputStep::Kind::MoveMouseTo, position); }
  void moveMouseBy(Vec2 delta) { feedVector(InputStep::Kind::MoveMouse, delta); }
  void touchBegin(int finger, Vec2 position) { feedTouch(InputStep::Kind::TouchBegin, finger, position); }
  void touchMove(int finger, Vec2 position) { feedTouch(InputStep::Kind::TouchMove, finger, position); }
  void touchEnd(int finger, Vec2 position) { feedTouch(InputStep::Kind::TouchEnd, finger, position); }
  void touchCancel(int finger) { feedTouch(InputStep::Kind::TouchCancel, finger, {}); }
  // Clicks the button or toggle of that object name in the next frame (scripted input).
  void click(const std::string& objectName) { feedNamed(InputStep::Kind::Click, objectName, 0.0f, {}); }
  void setAxis(const std::string& name, float value);
  void clearAxis(const std::string& name);
  void setStick(const std::string& name, Vec2 value);
  void clearStick(const std::string& name);
  void setMouseSensitivity(float perPixel) { state_.mouseSensitivity = perPixel; }
  void feed(InputStep step) { pending_.push_back(std::move(step)); }

  // Plays a script: its frame 0 is the next frame run. Replaces a script already playing.
  void play(InputScript script);
  bool scriptFinished() const;

  void phase(FramePhase phase, float deltaTime) override;

 private:
  void feedKey(InputStep::Kind kind, Key key);
  void feedNamed(InputStep::Kind kind, const std::string& name, float value, Vec2 v);
  void feedVector(InputStep::Kind kind, Vec2 v);
  void feedTouch(InputStep::Kind kind, int finger, Vec2 position);

  World& world_;
  InputState state_;
  std::vector<InputStep> pending_;
  InputScript script_;
  std::optional<std::int64_t> scriptStart_;  // the world frame that is the script's frame 0
};

}  // namespace platform
