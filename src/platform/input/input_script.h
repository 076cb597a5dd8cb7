// Scripted input for tests and headless runs: what to feed the input state before which frame.
//
// JSON form, one object per step, steps of one frame applied in the order listed:
//   { "steps": [
//     { "frame": 3, "press": "Space" },  { "frame": 5, "release": "Space" },
//     { "frame": 8, "tap": "LeftShift" },                     // press now, release next frame
//     { "frame": 2, "axis": "Mouse X", "value": 1.5 },       // "value": null clears it
//     { "frame": 2, "mouse": [12, -4] },                     // mouse movement in pixels
//     { "frame": 4, "touch": 0, "phase": "began", "position": [100, 200] },
//     { "frame": 6, "stick": "MoveStick", "value": [0, 1] }, // "value": null clears it
//     { "frame": 7, "click": "UpgradeButton" }               // clicks the widget of that name
//   ] }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/input_state.h"

namespace platform {

struct InputStep {
  enum class Kind { Press, Release, SetAxis, ClearAxis, MoveMouse, MoveMouseTo, TouchBegin, TouchMove, TouchEnd, TouchCancel, SetStick, ClearStick, Click };
  std::uint64_t frame = 0;
  Kind kind = Kind::Press;
  Key key = Key::None;
  std::string name;
  int finger = 0;
  float value = 0.0f;
  Vec2 vector;
};

// Feeds one step into the input state.
void applyInputStep(const InputStep& step, InputState& input);

class InputScript {
 public:
  // Bad steps are reported (with their index) into `errors` and left out.
  static InputScript fromJson(const nlohmann::json& json, std::vector<std::string>* errors = nullptr);
  // A script file; a missing or unreadable file gives an empty script and one error.
  static InputScript fromFile(const std::string& path, std::vector<std::string>* errors = nullptr);

  void add(InputStep step);
  // Feeds the steps of `frame` (frames counted from 0, the first frame run).
  void apply(std::uint64_t frame, InputState& input) const;
  std::uint64_t lastFrame() const;
  std::size_t size() const { return steps_.size(); }

 private:
  std::vector<InputStep> steps_;  // kept in frame order, stable within a frame
};

}  // namespace platform
