#!/usr/bin/env bash
# Runs a test program under a virtual display; exits 77 (CTest's "skipped") without xvfb-run.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi
# The GL driver leaks at exit and is unloaded before the leak report, so its frames show as an
# unknown module that no suppression (tests/sanitizer/lsan.supp) can name: under the sanitizers
# leaks are not counted here (memory errors still are).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
