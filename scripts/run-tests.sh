#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build-dir.sh"
build="$(tq_build_dir "$root")"
bash "$root/scripts/setup.sh"
TQ_BUILD_DIR="$build" bash "$root/scripts/build.sh"
# The fuzz targets, on a plain main in this build (fuzz/CMakeLists.txt):
# built, not run, so that one that stops compiling fails here.
cmake --build "$build" -j "$(nproc)" --target fuzz_targets
cd "$build"
# Tests never touch the user's own registry hive.
export TQ_REGISTRY_ROOT="$PWD/test-registry"
rm -rf "$TQ_REGISTRY_ROOT"
# Each program also runs whole in a shuffled order, with a hive of its own.
find . -type d -name 'test_*_whole' -prune -exec rm -rf '{}/registry' \;
echo "Whole runs shuffled with: $(grep -rhoE 'gtest_random_seed=[0-9]+' --include='*_suites.cmake' . | sort -u | tr '\n' ' ')"
ctest --output-on-failure -j "$(nproc)" --timeout 600
