#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan, UBSan) and runs each one.
#   bash tools/fuzz.sh                   five seconds per harness
#   bash tools/fuzz.sh -runs=N           N executions per harness (the long run; the
#                                        test command runs a short one of these)
#   bash tools/fuzz.sh -max_total_time=S
# FUZZ_JOBS=J splits each harness's run over J processes sharing one corpus
# (with -runs=N each process runs N/J); it defaults to the number of cores
# for -runs and to 1 otherwise. FUZZ_ONLY="catalogue prefs" runs only those.
# FUZZ_CORPUS=DIR keeps the corpora that grow in DIR instead of build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
limit=("${@:--max_total_time=5}")
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVOSEL_FUZZ=ON -DTARVOSEL_BUILD_TESTS=OFF -DTARVOSEL_BUILD_APP=OFF > /dev/null
cmake --build build/fuzz

runs=""
for arg in "${limit[@]}"; do
  case "$arg" in -runs=*) runs=${arg#-runs=} ;; esac
done
jobs=${FUZZ_JOBS:-$([ -n "$runs" ] && nproc || echo 1)}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:malloc_context_size=4
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The harnesses that go through files write them here.
export TMPDIR=$([ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")
status=0
for harness in build/fuzz/tests/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue
  name=$(basename "$harness" | sed 's/^fuzz_//')
  if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  work="${FUZZ_CORPUS:-build/fuzz/corpus}/$name"
  mkdir -p "$work"
  seeds="tests/fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  args=("${limit[@]}")
  if [ -n "$runs" ]; then
    # Each process runs its share; the other options pass through.
    args=()
    for arg in "${limit[@]}"; do
      case "$arg" in -runs=*) args+=("-runs=$(( (runs + jobs - 1) / jobs ))") ;; *) args+=("$arg") ;; esac
    done
  fi
  echo "== fuzz $name ${limit[*]} in $jobs process(es)"
  pids=()
  for ((j = 0; j < jobs; j++)); do
    "$harness" "${args[@]}" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/$name-" "$work" $seeds > "build/fuzz/$name.$j.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  rm -f "$TMPDIR"/fuzz_[0-9]*_*
  total=0
  for ((j = 0; j < jobs; j++)); do
    n=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "build/fuzz/$name.$j.log" | tail -1)
    total=$((total + ${n:-0}))
  done
  if ((failed)); then
    echo "fuzz $name FAILED"
    for ((j = 0; j < jobs; j++)); do
      grep -q -E 'ERROR|property failed|Test unit written' "build/fuzz/$name.$j.log" && tail -40 "build/fuzz/$name.$j.log"
    done
    status=1
  else
    echo "fuzz $name: $total executions, no finding"
  fi
done
exit $status
