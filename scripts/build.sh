#!/usr/bin/env bash
# Configures and builds into ./build (or $TQ_BUILD_DIR) with ccache rooted at
# the checkout, so that a fresh clone elsewhere reuses the cache.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TQ_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/velmora-ccache}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" ${TQ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
