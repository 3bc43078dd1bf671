#!/usr/bin/env bash
# Builds the tree from scratch in a folder of its own, without the compiler
# cache, and prints the CPU time of the whole build and its slowest
# translation units (each compile is one process, so its time in ninja's log
# is close to its CPU time when the machine is not overloaded).
#   scripts/buildtime.sh [build folder] [how many units to list]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-time}"
top="${2:-15}"
rm -rf "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" ${TQ_CMAKE_ARGS:-} >/dev/null
export CCACHE_DISABLE=1
/usr/bin/time -f '%U %S %e' -o "$build/time.txt" cmake --build "$build" -j "$(nproc)" >/dev/null
awk -v cores="$(nproc)" '{ printf "build: %.0f s CPU (user %.0f, system %.0f), %.0f s wall on %d cores\n", $1 + $2, $1, $2, $3, cores }' \
  "$build/time.txt"
echo "slowest translation units (seconds):"
awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$build/.ninja_log" |
  sort -rn | head -n "$top"
