#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan, UBSan) and runs each one.
#   bash tools/fuzz.sh            a few seconds per harness (part of the test command)
#   bash tools/fuzz.sh -runs=N    N executions per harness (the long run)
#   bash tools/fuzz.sh -max_total_time=S
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
limit=("${@:--max_total_time=5}")
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVOSEL_FUZZ=ON -DTARVOSEL_BUILD_TESTS=OFF -DTARVOSEL_BUILD_APP=OFF > /dev/null
cmake --build build/fuzz
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for harness in build/fuzz/tests/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue
  name=$(basename "$harness" | sed 's/^fuzz_//')
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  seeds="tests/fuzz/seeds/$name"
  echo "== fuzz $name ${limit[*]}"
  if ! "$harness" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/$name-" "$work" ${seeds:+$( [ -d "$seeds" ] && echo "$seeds")} \
       > "build/fuzz/$name.log" 2>&1; then
    echo "fuzz $name FAILED"; tail -40 "build/fuzz/$name.log"; status=1
  else
    grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "build/fuzz/$name.log" | tail -2
  fi
done
exit $status
