#!/usr/bin/env bash
# Start-up to the first painted splash against an empty Qt Widgets window, and
# the main window's build, offscreen and under Xvfb: medians of N runs of each
# (default 15), the three kinds interleaved so that they meet the same machine
# load. Release build, not sanitized.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOSEL_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target bench_startup >/dev/null
bin=build/release/bench/startup/bench_startup

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

offscreen() { QT_QPA_PLATFORM=offscreen "$@"; }
xvfb() { xvfb-run -a "$@"; }

for platform in offscreen xvfb; do
  out=build/release/startup-$platform.txt
  : > "$out"
  for ((i = 0; i < runs; i++)); do
    for mode in empty splash main; do "$platform" "$bin" "$mode" 2>/dev/null >> "$out"; done
  done
  for mode in empty splash main; do
    for key in start_to_paint_ms exec_to_paint_ms peak_rss_kb close_to_main_paint_ms open_file_work_ms; do
      values=$(grep "^mode=$mode " "$out" | sed -n "s/.* $key=\([0-9.]*\).*/\1/p")
      if [ -n "$values" ]; then
        printf '%-9s %-6s median %s=%s\n' "$platform" "$mode" "$key" "$(printf '%s\n' "$values" | median)"
      fi
    done
  done
done
