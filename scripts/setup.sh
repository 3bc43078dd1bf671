#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those missing.
# Safe to run repeatedly; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  build-essential clang clang-tools lld cmake ninja-build ccache pkg-config locales
  libicu-dev libxml2-dev libsqlite3-dev libxlsxwriter-dev libminizip-dev libcairo2-dev
  libfreetype-dev libzstd-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev time
  librsvg2-bin
  libcgal-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A full build of the tree fills several gigabytes of compiler cache; the
# default limit of 5 GB evicted most of one build before the next could use it.
# So the limit is raised to 20 GB (TQ_CCACHE_SIZE chooses another size, "keep"
# leaves the limit alone), and said when it changes.
if command -v ccache >/dev/null && [ "${TQ_CCACHE_SIZE:-}" != keep ]; then
  current="$(ccache -k max_size 2>/dev/null || echo 0)"
  if [ -n "${TQ_CCACHE_SIZE:-}" ]; then
    ccache -M "$TQ_CCACHE_SIZE" >/dev/null
    echo "setup: compiler cache (ccache) limit set to $TQ_CCACHE_SIZE, was $current"
  elif ! { [[ "$current" == *G ]] && [ "${current%%.*}" -ge 20 ]; } 2>/dev/null; then
    ccache -M 20G >/dev/null
    echo "setup: compiler cache (ccache) limit raised to 20G, was $current" \
         "(TQ_CCACHE_SIZE=<size> chooses another, TQ_CCACHE_SIZE=keep leaves it)"
  fi
fi
