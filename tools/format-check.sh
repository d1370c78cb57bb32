#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted as .clang-format
# says, with clang-format 14. Prints the files that differ and exits 1 when
# there are any; changes nothing. To format a file: clang-format-14 -i FILE
# With --fix it formats the files that differ in place instead (tools/format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
fix=false
case "${1:-}" in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format 14 is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi
case "$("$format" --version)" in
  *" 14."*) ;;
  *) echo "need clang-format 14, found: $("$format" --version)" >&2; exit 2 ;;
esac
status=0
while IFS= read -r -d '' file; do
  if ! "$format" --style=file --dry-run --Werror "$file" > /dev/null 2>&1; then
    if $fix; then
      "$format" --style=file -i "$file"
      echo "formatted: $file"
    else
      echo "not formatted: $file"
      status=1
    fi
  fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
exit $status
