// The one waiting rule shared by routines, task delays and tween delays.
#pragma once

#include <cstdint>

namespace platform {

// A wait armed in some frame counts the scaled frame times of the frames after that one and is
// over in the first frame where their sum reaches `seconds`. So it always lasts at least one
// frame, a wait of 0 is over in the next frame, and waits of equal length armed in the same frame
// end in the same frame. The sum is kept in double so long waits do not drift, and "reach"
// forgives the rounding of 32-bit frame times (a relative 1e-7): fifty frames of 0.02 s make
// one second although 0.02f is a little below 0.02.
struct TimedWait {
  double seconds = 0.0;
  double elapsed = 0.0;
  std::uint64_t armedFrame = 0;

  static TimedWait armed(double seconds, std::uint64_t frame) { return {seconds, 0.0, frame}; }

  // Called once per frame; false while the frame is the arming one or the time is not yet up.
  bool advance(std::uint64_t frame, float dt) {
    if (frame <= armedFrame) return false;
    elapsed += static_cast<double>(dt);
    return reached(elapsed, seconds);
  }

  static bool reached(double elapsed, double seconds) { return elapsed >= seconds - seconds * 1e-7; }
};

}  // namespace platform

#include <stdexcept>

namespace platform {

// Thrown into the routine or task that asked for a negative (or not-a-number) wait, after the
// request has been logged as an error.
class DelayRejected : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Logs and returns false for a wait length no clock can reach; `what` names the kind of wait.
bool acceptWaitLength(double seconds, const char* what);

}  // namespace platform
