#!/usr/bin/env bash
# Builds the benchmarks in release mode (not sanitized) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOSEL_BUILD_BENCH=ON -DTARVOSEL_BUILD_TESTS=OFF -DTARVOSEL_BUILD_APP=ON
# The chart benchmark paints through the drawing layer, which comes with the window layer.
cmake --build build/bench --target benchmarks
for b in build/bench/bench/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then "$b" "$@"; fi
done
