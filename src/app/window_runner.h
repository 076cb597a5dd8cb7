// The windowed run: the same frame loop as the headless one, in real time, drawn in a window.
#pragma once

#include <optional>

#include "app/options.h"

namespace app {

// Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
bool displayAvailable();
// Plays the scene in a window; the exit code, or nothing when no window or GL context could be
// made (the reason is logged), so the caller can run headless instead.
std::optional<int> runWindowed(const Options& options);

}  // namespace app
