// Small components of the fracture demonstration scene for the headless runner: a scripted key
// press, a plane that slices a target at a set frame, and a reporter that events bind to.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace fracture {

class Slice;

// Presses `key` so that it goes down in frame `atFrame` (and releases it a frame later).
class ScriptedKeyPress final : public platform::ComponentOf<ScriptedKeyPress> {
 public:
  platform::Key key = platform::Key::None;
  int64_t atFrame = 1;

  void declareFields(platform::FieldVisitor& v) override;
  void onUpdate() override;
};

// In frame `atFrame`, slices `target` along this object's plane: its up direction is the
// normal and its position the origin, both in world space.
class TimedSlicingPlane final : public platform::ComponentOf<TimedSlicingPlane> {
 public:
  platform::Ref<Slice> target;
  int64_t atFrame = 1;

  void declareFields(platform::FieldVisitor& v) override;
  void onUpdate() override;
};

// Events bind their listeners to Report, which logs the message with the frame and the number
// of objects under `watch` (the root of fragments or halves, when set).
class EventReporter final : public platform::ComponentOf<EventReporter> {
 public:
  std::string message;
  std::string watch;

  void Report();
  void declareFields(platform::FieldVisitor& v) override;
};

void registerDemoComponents();

}  // namespace fracture
