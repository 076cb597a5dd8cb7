#!/usr/bin/env bash
# Runs the game: in a window when a display is there, headless otherwise.
set -euo pipefail
app="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app" --headless "$@"
fi
exec "$app" "$@"
