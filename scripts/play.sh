#!/usr/bin/env bash
# Runs the game. With a display ($DISPLAY or $WAYLAND_DISPLAY) it opens a window on the boot scene
# and a person plays until the window is closed or Escape is pressed (the random source is seeded
# from the clock); without one the automatic player plays the whole loop headless and prints a
# summary. Extra arguments go to the executable (e.g. --seed 7, or --autoplay in a window).
set -euo pipefail
app="$1"; shift
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app" --scene boot "$@"
fi
exec "$app" --headless --scene boot --autoplay --dt 0.0166666675 --seed 1 "$@"
