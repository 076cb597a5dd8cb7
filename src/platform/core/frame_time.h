// The world's time values, one set per frame.
#pragma once

#include <cstdint>

namespace platform {

struct FrameTime {
  // Scaled seconds of this frame; inside a physics step it reads the fixed step.
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  // Scaled seconds since the world started, one value per frame.
  float time = 0.0f;
  float unscaledTime = 0.0f;
  // Scaled seconds of physics simulated so far (reads as `time` outside a physics step).
  float fixedTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // A frame's time is cut to this many seconds so a stall does not run hundreds of physics steps.
  float maximumDeltaTime = 0.333333343f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace platform
