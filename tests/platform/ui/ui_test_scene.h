// A small canvas for the widget tests: two overlapping buttons, a locked one, a joystick with
// a pad, a label and bars, and a probe whose handlers the widgets call.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/math/vec2.h"

namespace platform::testing {

class UiProbe : public ComponentOf<UiProbe> {
 public:
  std::vector<std::string> calls;
  std::vector<Vec2> inputs;  // one per SetInput call
  std::vector<bool> toggles;
  void HitLower() { calls.push_back("lower"); }
  void HitUpper() { calls.push_back("upper"); }
  void HitLocked() { calls.push_back("locked"); }
  void SetInput(Vec2 v) { inputs.push_back(v); }
  void Toggled(bool on) { toggles.push_back(on); }
};

// Registers the platform's components, the probe and its handlers.
void registerUiTestComponents();

extern const char* const kUiTestScene;

// Loads the scene and runs one frame so every widget is laid out.
bool loadUiTestScene(World& world);

}  // namespace platform::testing
