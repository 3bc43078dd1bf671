#!/usr/bin/env bash
# Sets up the machine, builds, and runs the host program on the bundled sample
# script; outputs go to ./out (or the folder given as the first argument).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/out}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
"${TQ_BUILD_DIR:-$root/build}/bin/dozuv" --out "$out" "$root/host/samples/sample.scr"
echo "outputs written to $out: $(ls "$out" | wc -l) files, pictures, drawings and the session's transcript.txt"
echo "(README.md lists them)"
