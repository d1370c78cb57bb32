#!/usr/bin/env bash
# Formats every C++ source of the repository in place as .clang-format says,
# with clang-format 14, and names each file it changed. The test command
# fails while any file is left unformatted (tools/format-check.sh).
set -euo pipefail
exec bash "$(dirname "$0")/format-check.sh" --fix
