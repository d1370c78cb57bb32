#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan, UBSan) and runs each one.
#   bash tools/fuzz.sh                   five seconds per harness
#   bash tools/fuzz.sh -runs=N           N executions per harness (the long run)
#   bash tools/fuzz.sh -max_total_time=S
# Every argument goes to libFuzzer. FUZZ_JOBS=J splits each harness's run
# over J processes (with -runs=N each process runs N/J); it defaults to the
# number of cores for -runs and to 1 otherwise. FUZZ_ONLY="catalogue prefs"
# runs only those. Each process prints the seed it used.
# With -seed=S the run repeats exactly: process j uses seed S+j and starts
# from the committed seed inputs alone in a corpus of its own, and prints a
# digest of the corpus it ends with. Without a seed the processes share one
# corpus that grows from run to run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
limit=("${@:--max_total_time=5}")
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVOSEL_FUZZ=ON -DTARVOSEL_BUILD_TESTS=OFF -DTARVOSEL_BUILD_APP=OFF > /dev/null
cmake --build build/fuzz

runs=""
seed=""
for arg in "${limit[@]}"; do
  case "$arg" in
    -runs=*) runs=${arg#-runs=} ;;
    -seed=*) seed=${arg#-seed=} ;;
  esac
done
jobs=${FUZZ_JOBS:-$([ -n "$runs" ] && nproc || echo 1)}

# The arguments of process $1: every one given, with its share of the runs and its seed.
process_args() {
  local arg
  for arg in "${limit[@]}"; do
    case "$arg" in
      -runs=*) echo "-runs=$(( (runs + jobs - 1) / jobs ))" ;;
      -seed=*) echo "-seed=$(( seed + $1 ))" ;;
      *) echo "$arg" ;;
    esac
  done
  # A repeatable run must not take in what the other processes find meanwhile.
  [ -n "$seed" ] && echo "-reload=0"
  return 0
}

export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:malloc_context_size=4
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt's hash tables are otherwise seeded at random, and their code is covered too.
export QT_HASH_SEED=0
# The harnesses that go through files write them in a folder per process,
# named the same in every run of this checkout.
scratch_base=$([ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")
scratch_base="$scratch_base/tarvosel-fuzz-$(pwd | sha1sum | cut -c1-8)"
# Addresses compared in the harnesses guide the mutations: a repeatable run
# needs the same addresses every time.
launch=()
if [ -n "$seed" ]; then
  if setarch "$(uname -m)" -R true 2> /dev/null; then
    launch=(setarch "$(uname -m)" -R)
  else
    echo "warning: address randomisation stays on; runs with -seed=$seed may not repeat exactly"
  fi
fi
status=0
for harness in build/fuzz/tests/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue
  name=$(basename "$harness" | sed 's/^fuzz_//')
  if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  seeds="tests/fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  echo "== fuzz $name ${limit[*]} in $jobs process(es)"
  pids=()
  for ((j = 0; j < jobs; j++)); do
    work="build/fuzz/corpus/$name"
    if [ -n "$seed" ]; then
      work="build/fuzz/corpus-seeded/$name.$j"
      rm -rf "$work"
    fi
    mkdir -p "$work"
    mapfile -t args < <(process_args "$j")
    rm -rf "$scratch_base/$name.$j"
    mkdir -p "$scratch_base/$name.$j"
    TMPDIR="$scratch_base/$name.$j" "${launch[@]}" "$harness" "${args[@]}" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/$name-" "$work" $seeds > "build/fuzz/$name.$j.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  rm -rf "$scratch_base"
  total=0
  for ((j = 0; j < jobs; j++)); do
    log="build/fuzz/$name.$j.log"
    used=$(sed -n 's/^INFO: Seed: \([0-9]*\).*/\1/p' "$log" | head -1)
    n=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
    total=$((total + ${n:-0}))
    line="  process $j: seed ${used:-unknown}, ${n:-0} executions"
    if [ -n "$seed" ]; then
      work="build/fuzz/corpus-seeded/$name.$j"
      line+=", corpus of $(ls "$work" | wc -l) inputs, digest $(ls "$work" | sort | sha1sum | cut -c1-12)"
    fi
    echo "$line"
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
