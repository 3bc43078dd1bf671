#!/usr/bin/env bash
# The build folder the scripts choose: $TQ_BUILD_DIR when it is new or was
# configured from this checkout, else ./build with the reason said.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/build-dir.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0
check() {  # name, expected folder, expected text on standard error ("" for none)
  local got err
  got="$(tq_build_dir "$root" 2>"$tmp/err")"
  err="$(cat "$tmp/err")"
  if [ "$got" = "$2" ] && { [ -z "$3" ] && [ -z "$err" ] || [ -n "$3" ] && [[ "$err" == *"$3"* ]]; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1: got '$got' and '$err'"
  fi
}
unset TQ_BUILD_DIR
check "no TQ_BUILD_DIR" "$root/build" ""
export TQ_BUILD_DIR="$tmp/new"
check "a new folder" "$tmp/new" ""
mkdir -p "$tmp/own" "$tmp/foreign" "$tmp/gone" "$tmp/other-checkout"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$root" > "$tmp/own/CMakeCache.txt"
TQ_BUILD_DIR="$tmp/own" check "made from this checkout" "$tmp/own" ""
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$tmp/other-checkout" > "$tmp/foreign/CMakeCache.txt"
TQ_BUILD_DIR="$tmp/foreign" check "made from another checkout" "$root/build" \
  "was configured from $tmp/other-checkout, not from this checkout"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$tmp/removed" > "$tmp/gone/CMakeCache.txt"
TQ_BUILD_DIR="$tmp/gone" check "made from a checkout since removed" "$root/build" "not from this checkout"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
