#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those missing.
# Safe to run repeatedly; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  build-essential clang lld cmake ninja-build ccache pkg-config locales
  libicu-dev libxml2-dev libsqlite3-dev libxlsxwriter-dev libminizip-dev libcairo2-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev time
  librsvg2-bin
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
if command -v ccache >/dev/null; then
  current="$(ccache -k max_size 2>/dev/null || echo 0)"
  case "$current" in
    *G) [ "${current%%.*}" -ge 20 ] 2>/dev/null || ccache -M 20G >/dev/null ;;
    *) ccache -M 20G >/dev/null ;;
  esac
fi
