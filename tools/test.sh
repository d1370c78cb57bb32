#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs a
# short bounded fuzz run of every reader of outside input, then runs every test
# headless. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOSEL_SANITIZE=ON -DTARVOSEL_BUILD_TESTS=ON
cmake --build build/asan
bash tools/fuzz.sh -seed=1 -max_total_time=5
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
