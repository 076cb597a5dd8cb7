// The run timer's label text.
#pragma once

#include <string>

namespace DefaultNamespace {

// Minutes ":" two-digit seconds of the whole seconds left (truncated toward zero); "0:00" once
// the time is used up. A time beyond the 32-bit range, or not a number, shows as its nearest end.
std::string FormatTimeLeft(double timeLeft);

}  // namespace DefaultNamespace
