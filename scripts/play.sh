#!/usr/bin/env bash
# Runs the game. With a display ($DISPLAY or $WAYLAND_DISPLAY) it plays the boot scene in a window
# until the window is closed or Escape is pressed; without one it runs headless for a bounded
# number of frames. Extra arguments go to the executable (e.g. --scene menu --frames 300).
set -euo pipefail
app="$1"; shift
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app" --scene boot --seed 1 "$@"
fi
exec "$app" --headless --scene boot --frames 1000 --dt 0.0166666675 --seed 1 "$@"
