#!/usr/bin/env bash
# Configures and builds into ./build (or $TQ_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TQ_BUILD_DIR:-$root/build}"
# ccache's base_dir is set per compile by the build itself (CMakeLists.txt).
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" ${TQ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
