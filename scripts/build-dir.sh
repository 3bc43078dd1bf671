# Sourced by the scripts that build or use a build: tq_build_dir <checkout>
# prints the build folder to use. $TQ_BUILD_DIR is used when it is new or was
# configured from this checkout; a folder configured from another checkout
# is left alone (CMake refuses to configure it from this one) and ./build is
# used instead, with the reason on standard error.
tq_build_dir() {
  local root="$1" wanted="${TQ_BUILD_DIR:-}"
  if [ -z "$wanted" ]; then
    echo "$root/build"
    return
  fi
  local cache="$wanted/CMakeCache.txt" source=""
  if [ -f "$cache" ]; then
    source="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache" | head -n 1)"
    if [ -n "$source" ] &&
       [ "$(cd "$source" 2>/dev/null && pwd -P)" != "$(cd "$root" && pwd -P)" ]; then
      echo "build: TQ_BUILD_DIR=$wanted was configured from $source, not from this checkout" \
           "($root); building in $root/build instead" >&2
      echo "$root/build"
      return
    fi
  fi
  echo "$wanted"
}
