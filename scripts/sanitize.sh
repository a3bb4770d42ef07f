#!/usr/bin/env bash
# sanitize.sh [ctest args...]: builds the whole tree with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitize and
# runs every test there (the fuzz targets' replay smoke included, with leak
# checks on). Any sanitizer report fails the test it happens in. Slower than
# scripts/test.sh and not part of CI; run it before changing a parser, a
# buffer or a file format, and when touching code the sanitizers have found
# faults in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
build="${KXV_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKXV_SANITIZE=address,undefined -DKXV_BUILD_BENCH=OFF >/dev/null
else
  cmake "$build" >/dev/null
fi
cmake --build "$build" -j "${KXV_JOBS:-$(nproc)}"

# Not ours to fix, so not reported: leaks in the libraries under the programs
# (fonts, GL drivers), the X keyboard library's strndup of a buffer shorter
# than its bound, and the capture plug-in's own copy of the capture classes
# beside the test's (same layout: only differing sizes are reported).
# Everything else stops the test at the first report.
options="intercept_strndup=0:detect_odr_violation=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
status=0
ASAN_OPTIONS="detect_leaks=0:$options" xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --timeout 900 -j "${KXV_JOBS:-$(nproc)}" -LE fuzz "$@" || status=$?
# The fuzz replays run with leak checks on: a reader that leaks on one damaged
# input leaks on every damaged file a user opens. Only the libraries under Qt
# are excused (scripts/lsan-fuzz.supp).
ASAN_OPTIONS="detect_leaks=1:$options" LSAN_OPTIONS="suppressions=$root/scripts/lsan-fuzz.supp:print_suppressions=0" \
  xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --timeout 900 -j "${KXV_JOBS:-$(nproc)}" -L fuzz "$@" || status=$?
exit "$status"
