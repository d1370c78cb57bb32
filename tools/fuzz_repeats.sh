#!/usr/bin/env bash
# Shows that a fuzz run with a given seed repeats exactly: runs tools/fuzz.sh
# twice with the same arguments and compares what each process ended with
# (seed, executions, corpus digest). Exits non-zero when the runs differ.
#   bash tools/fuzz_repeats.sh                      -seed=1 -runs=20000
#   FUZZ_JOBS=8 bash tools/fuzz_repeats.sh -seed=7 -runs=10000000
set -euo pipefail
cd "$(dirname "$0")/.."
args=("${@:--seed=1}")
[[ " ${args[*]} " == *" -seed="* ]] || { echo "give a -seed=S: only a seeded run repeats"; exit 2; }
[[ " ${args[*]} " == *" -runs="* ]] || args+=("-runs=20000")
first=$(bash tools/fuzz.sh "${args[@]}" | grep -E '^  process |^fuzz ')
second=$(bash tools/fuzz.sh "${args[@]}" | grep -E '^  process |^fuzz ')
echo "$first"
if [ "$first" == "$second" ]; then
  echo "the two runs ended the same in every process"
else
  echo "the runs differ:"
  diff <(echo "$first") <(echo "$second") || true
  exit 1
fi
