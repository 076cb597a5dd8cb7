#!/usr/bin/env bash
# Runs a test program under a virtual display; exits 77 (CTest's "skipped") without xvfb-run.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
