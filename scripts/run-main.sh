#!/usr/bin/env bash
# Sets up the machine, builds, and runs the host program on the bundled sample
# script; outputs go to ./out (or the folder given as the first argument).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/out}"
source "$root/scripts/build-dir.sh"
build="$(tq_build_dir "$root")"
bash "$root/scripts/setup.sh"
TQ_BUILD_DIR="$build" bash "$root/scripts/build.sh"
"$build/bin/dozuv" --out "$out" "$root/host/samples/sample.scr"
echo "outputs written to $out: $(ls "$out" | wc -l) files, pictures, drawings and the session's transcript.txt"
echo "(README.md lists them)"
