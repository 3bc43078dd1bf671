#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "${TQ_BUILD_DIR:-$root/build}"
# Tests never touch the user's own registry hive.
export TQ_REGISTRY_ROOT="$PWD/test-registry"
rm -rf "$TQ_REGISTRY_ROOT"
ctest --output-on-failure -j "$(nproc)" --timeout 600
