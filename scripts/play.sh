#!/usr/bin/env bash
# Runs the game: the boot scene, headless, for a bounded number of frames (no window yet).
# Extra arguments go to the executable (e.g. --scene menu --frames 300).
set -euo pipefail
app="$1"; shift
exec "$app" --headless --scene boot --frames 1000 --dt 0.0166666675 --seed 1 "$@"
