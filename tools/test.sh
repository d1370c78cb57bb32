#!/usr/bin/env bash
# Checks the formatting, builds everything with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, compiles everything once more
# as a Release build, runs clang-tidy over every production file, runs a short
# bounded fuzz run of every reader of outside input, then runs every test
# headless. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The formatting check first: it takes seconds, the build minutes.
check=0
bash tools/format-check.sh || check=$?
if [ "$check" -eq 1 ]; then
  echo "The files above are not formatted as .clang-format says." >&2
  echo "Format each with: clang-format-14 -i FILE (or every file at once: bash tools/format.sh)" >&2
  exit 1
elif [ "$check" -ne 0 ]; then
  exit "$check"
fi
# The benchmarks are built too (not run), so that they keep up with the code.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVOSEL_SANITIZE=ON -DTARVOSEL_BUILD_TESTS=ON -DTARVOSEL_BUILD_BENCH=ON
cmake --build build/asan
# One optimized configuration of every target, tests and benchmarks included:
# NDEBUG (Release, RelWithDebInfo, MinSizeRel) compiles code that the Debug
# build above never sees. Compiled, not run.
cmake -S . -B build/optimized -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVOSEL_BUILD_TESTS=ON -DTARVOSEL_BUILD_BENCH=ON
cmake --build build/optimized
# clang-tidy over every production file, from the build's compile database.
bash tools/tidy.sh build/asan
# The bounded fuzz run: a fixed number of executions per harness from the
# committed seeds alone, in one process, with a fixed seed: the same run on
# every machine (about half a minute on two cores).
FUZZ_JOBS=1 bash tools/fuzz.sh -seed=1 -runs=5000
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
