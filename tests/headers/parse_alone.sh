#!/usr/bin/env bash
# Parses each header unit listed, each a translation unit of its own with the
# flags of the build's compile_commands.json, by clang-check: a process takes
# a share of the units, and as many processes run at once as there are cores.
#   parse_alone.sh <build folder> <clang-check> <file listing the units>
# Fails when any unit does not compile; the compiler's messages say which.
set -euo pipefail
build="$1" check="$2" list="$3"
units="$(grep -c . "$list")"
jobs="$(nproc)"
# Four shares a core, so that a share that happens to be slow does not leave
# the others' cores idle at the end.
per="$(((units + 4 * jobs - 1) / (4 * jobs)))"
if ! xargs -d '\n' -a "$list" -n "$per" -P "$jobs" "$check" -p "$build"; then
  echo "headers: a header unit does not compile on its own (see above)" >&2
  exit 1
fi
echo "headers: $units units each compile on their own"
