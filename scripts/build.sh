#!/usr/bin/env bash
# Configures and builds into ./build, or into $TQ_BUILD_DIR when that folder
# is new or was configured from this checkout (scripts/build-dir.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/build-dir.sh"
build="$(tq_build_dir "$root")"
# ccache's base_dir is set per compile by the build itself (CMakeLists.txt);
# its size limit is the one setup.sh chose.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" ${TQ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
