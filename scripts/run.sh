#!/usr/bin/env bash
# run.sh [Trelvan|Dovrel|Sarnik|Wendmar] [args...]: builds one program (Trelvan
# by default) with what it loads at run time, and starts it on the simulated
# cameras.
# KXV_CAMERAS=<name or path> picks a camera file: a name is one of
# scripts/sim/<name>.ini (e.g. compressed-cameras), a path any INI file; it
# sets FENWARP_SIM_CONFIG, which may also be set directly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="${1:-Trelvan}"
[ $# -gt 0 ] && shift
# Each program target brings its libraries, plug-ins, translations and the
# simulated hardware it loads; beside it only what it starts itself.
case "$program" in
  Trelvan) targets=(Trelvan Sarnik) ;;          # Trelvan opens saved recordings in Sarnik
  Dovrel|Sarnik) targets=("$program") ;;
  Wendmar) targets=(Wendmar wendmar-simcam) ;;  # simulated network cameras
  *) echo "run.sh: unknown program '$program' (Trelvan, Dovrel, Sarnik or Wendmar)" >&2; exit 2 ;;
esac
build="${KXV_BUILD_DIR:-$root/build}"
if [ -f "$build/CMakeCache.txt" ]; then
  echo "run.sh: building ${targets[*]} in $build ..."
else
  echo "run.sh: first run: installing what is missing, then building ${targets[*]} in $build"
  echo "run.sh: (from nothing this compiles the program and its libraries: several minutes)"
fi
"$root/scripts/build.sh" --target "${targets[@]}"
exe="$build/bin/$program"
if [ ! -x "$exe" ]; then
  echo "run.sh: $program is not built yet in this version of the suite." >&2
  exit 1
fi
if [ -n "${KXV_CAMERAS:-}" ]; then
  cameras="$KXV_CAMERAS"
  case "$cameras" in
    */*|*.ini) ;;
    *) cameras="$root/scripts/sim/$cameras.ini" ;;
  esac
  if [ ! -f "$cameras" ]; then
    echo "run.sh: no camera file '$cameras' (see scripts/sim/)" >&2
    exit 2
  fi
  export FENWARP_SIM_CONFIG="$(cd "$(dirname "$cameras")" && pwd)/$(basename "$cameras")"
fi
echo "run.sh: starting $program"
if [ "$program" = Wendmar ] && [ -z "${WENDMAR_ADAPTERS:-}" ]; then
  # The network monitor speaks real UDP: give it simulated cameras on a
  # loopback subnet of their own, never the real network.
  "$build/tests/bin/wendmar-simcam" &
  sim=$!
  trap 'kill $sim 2>/dev/null' EXIT
  export WENDMAR_ADAPTERS="sim0=127.60.1.1/24" WENDMAR_BROADCAST=subnet
  "$exe" "$@"
  exit $?
fi
if [ "$program" = Dovrel ] && [ -z "${FENWARP_SIM_CONFIG:-}" ]; then
  # Dovrel lists only Thunderbolt and local cameras; the built-in simulated
  # pair is on Ethernet, so give it a pair it can see.
  export FENWARP_SIM_CONFIG="$root/scripts/sim/dovrel-cameras.ini"
fi
exec "$exe" "$@"
