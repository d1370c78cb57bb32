#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over every production C++
# file (not tests, benchmarks or tools), in parallel, and exits non-zero when it
# reports anything. It reads the compile database of a configured and built
# build folder (default build/asan; the build generates headers the sources
# include):  bash tools/tidy.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${1:-build/asan}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: configure and build $build first." >&2
  exit 2
fi
out=build/tidy
rm -rf "$out"
mkdir -p "$out/logs"
# The database keeps only what decides how a file parses (defines, include
# folders, the language version): warning, sanitizer and other flags of the
# compiler that built it (which may be gcc) mean nothing to clang-tidy.
python3 - "$build/compile_commands.json" "$out" "$PWD" << 'EOF'
import json, os, re, shlex, sys

source, out, root = sys.argv[1], sys.argv[2], sys.argv[3]
entries = []
for e in json.load(open(source)):
    path = os.path.relpath(os.path.join(e["directory"], e["file"]), root)
    if path.startswith("..") or re.match(r"(tests|bench|tools|build)/", path):
        continue
    args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    kept = ["clang++"]
    i = 1
    while i < len(args):
        a = args[i]
        if a in ("-I", "-D", "-isystem", "-iquote", "-include"):
            kept += args[i:i + 2]
            i += 2
            continue
        if a.startswith(("-I", "-D", "-isystem", "-iquote", "-std=")):
            kept.append(a)
        i += 1
    entries.append({"directory": e["directory"], "file": os.path.join(root, path),
                    "arguments": kept + ["-c", os.path.join(root, path)]})
entries.sort(key=lambda e: e["file"])
json.dump(entries, open(os.path.join(out, "compile_commands.json"), "w"), indent=1)
open(os.path.join(out, "files.txt"), "w").write("".join(e["file"] + "\0" for e in entries))
EOF
start=$SECONDS
status=0
xargs -0 -P "$(nproc)" -I{} sh -c \
  'clang-tidy-14 -p "$1" --quiet --warnings-as-errors="*" "$2" > "$1/logs/$(echo "$2" | tr / _).txt" 2>&1' \
  _ "$out" {} < "$out/files.txt" || status=$?
count=$(tr -cd '\0' < "$out/files.txt" | wc -c)
# clang-tidy counts the warnings it did not show (other headers, other checks); only findings are worth showing.
cat "$out"/logs/*.txt | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true
echo "clang-tidy: $count files in $((SECONDS - start)) s on $(nproc) cores"
if [ "$status" -ne 0 ]; then
  echo "clang-tidy reported the findings above (checks in .clang-tidy)." >&2
  exit 1
fi
