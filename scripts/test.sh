#!/usr/bin/env bash
# test.sh [ctest args...]: installs what is missing, builds, and runs every
# test. Tests that need OpenGL (label "gl") get a virtual X server with Mesa;
# the rest run on Qt's offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build="${KXV_BUILD_DIR:-$root/build}"
cd "$build"
jobs=$(nproc)
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --timeout 600 -j "$jobs" "$@"
