#!/usr/bin/env bash
# Builds Tarvosel (release) and starts it; without a display it runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOSEL_BUILD_TESTS=OFF
cmake --build build/release --target tarvosel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/tarvosel "$@"
else
  exec xvfb-run -a build/release/tarvosel "$@"
fi
