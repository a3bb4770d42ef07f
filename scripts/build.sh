#!/usr/bin/env bash
# build.sh [cmake --build args...]: configures and builds the project
# into ./build (Release, Ninja, ccache). Used by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
build="${KXV_BUILD_DIR:-$root/build}"
# Let ccache share results between clones in different folders (CI builds a
# fresh clone every time).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Configure every time (cheap once cached): folders that gained a
# CMakeLists.txt since the last run join the build.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake "$build" >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${KXV_CMAKE_ARGS:-} >/dev/null
fi
# Qt's moc step does not notice headers that a re-glob added to a target;
# make it run again wherever the target's source list changed.
find "$build" -name AutogenInfo.json -path "*_autogen.dir/*" 2>/dev/null | while read -r info; do
  dir=$(dirname "$info"); target=$(basename "$dir" .dir)
  stamp="$(dirname "$(dirname "$dir")")/$target/timestamp"
  if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then rm -f "$stamp"; fi
done
# KXV_BUILD_JOBS limits the parallel jobs on a shared machine.
cmake --build "$build" -j "${KXV_BUILD_JOBS:-$(nproc)}" "$@"
