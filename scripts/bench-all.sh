#!/usr/bin/env bash
# bench-all.sh [name...]: runs every benchmark of build/bench (or the named
# ones, e.g. `bench-all.sh StartUp MovieRead`) one after the other, each the
# way bench/README.md says its figures mean something: repetitions
# interleaved at random where a case's time moves from run to run, an X
# server for the ones that paint. The machine's load is printed before and
# after each. Build first (scripts/build.sh). Keep the output, e.g.
#   scripts/bench-all.sh 2>&1 | tee "$TMPDIR/bench-$(date +%F).txt"
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="${KXV_BUILD_DIR:-$root/build}/bench"
display=(xvfb-run -a -s "-screen 0 1920x1080x24")
interleaved=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
             --benchmark_report_aggregates_only=true)

run() {
  local name=$1
  shift
  if [ ! -x "$bench/bench_$name" ]; then
    echo "== bench_$name: not built" >&2
    return
  fi
  echo "== bench_$name $*"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$@"
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
}

one() {
  case "$1" in
    pixel) run pixel "$bench/bench_pixel" ;;
    FrameDecode)
      run FrameDecode "$bench/bench_FrameDecode" --benchmark_repetitions=10 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true ;;
    ImageViews) run ImageViews "${display[@]}" "$bench/bench_ImageViews" "${interleaved[@]}" ;;
    MovieRead)
      # The open movie's memory alone first: memory other cases freed would
      # be reused by it.
      run MovieRead "$bench/bench_MovieRead" --benchmark_filter=Memory
      run MovieRead "$bench/bench_MovieRead" --benchmark_filter="Random|Sequential" "${interleaved[@]}" ;;
    ReadInOrder) run ReadInOrder "$bench/bench_ReadInOrder" "${interleaved[@]}" ;;
    Chartvel) run Chartvel "$bench/bench_Chartvel" --benchmark_min_time=1 ;;
    SequenceScan) run SequenceScan "$bench/bench_SequenceScan" ;;
    capture_display) run capture_display "$bench/bench_capture_display" ;;
    # These three repeat and interleave on their own.
    TrelvanDownload) run TrelvanDownload "$bench/bench_TrelvanDownload" ;;
    Listing) run Listing "$bench/bench_Listing" ;;
    StartUp) run StartUp "${display[@]}" "$bench/bench_StartUp" ;;
    BoardStreaming) run BoardStreaming "$bench/bench_BoardStreaming" --benchmark_min_time=1 ;;
    OsLayer) run OsLayer "$bench/bench_OsLayer" --benchmark_min_time=0.5 ;;
    histogram) run histogram "$bench/bench_histogram" ;;
    *) echo "no benchmark named $1" >&2 ;;
  esac
}

if [ $# -gt 0 ]; then
  for name in "$@"; do one "$name"; done
else
  for name in pixel FrameDecode ImageViews MovieRead ReadInOrder Chartvel SequenceScan \
    capture_display TrelvanDownload Listing StartUp BoardStreaming OsLayer histogram; do
    one "$name"
  done
fi
