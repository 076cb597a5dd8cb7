#include "game/run/time_label.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace DefaultNamespace {

std::string FormatTimeLeft(double timeLeft) {
  // Converting an out-of-range double to int32 is undefined; clamp first.
  std::int32_t s = 0;
  if (std::isnan(timeLeft) || timeLeft <= 0.0) s = 0;
  else if (timeLeft >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    s = std::numeric_limits<std::int32_t>::max();
  else s = static_cast<std::int32_t>(timeLeft);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", s / 60, s % 60);
  return buffer;
}

}  // namespace DefaultNamespace
