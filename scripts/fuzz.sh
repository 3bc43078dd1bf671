#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UBSan into
# ./build-fuzz (or $TQ_FUZZ_BUILD_DIR) and runs each for the given seconds:
#   scripts/fuzz.sh <seconds> [target ...]      (targets: drawing carchive ...)
# At most $TQ_FUZZ_JOBS targets run at once (2 by default); the build runs
# $TQ_FUZZ_BUILD_JOBS compilers (2 by default). Each starts from
# its seeds in fuzz/corpus/<target> and keeps what it found in
# build-fuzz/corpus/<target>; a crash leaves its input in build-fuzz/crashes.
# The record target's seeds are made first (build-fuzz/seeds/records): every
# module class's default record, and records of the objects in the drawings
# that tests/data/records.scr and the sample script save. It runs on
# $TQ_FUZZ_WORKERS workers (2 by default; libFuzzer's -fork, one corpus):
# a crash, an input that runs out of memory or one that hangs fails the
# campaign as it does on one worker. The record-in-drawings target
# (recorddrawings) takes the same seeds and puts each record into those
# drawings (kept in build-fuzz/seeds/drawings), which it opens, draws and
# saves; it runs on the same workers.
# Prints the executions and crashes of each; exits non-zero on any crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh <seconds> [target ...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(drawing carchive registry ini lin formatscan sidefiles styleddrawing pattern richtext settings xml
    value expression moduledrawing records recorddrawings)
fi
build="${TQ_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${TQ_FUZZ_JOBS:-2}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTQ_FUZZ=ON -DTQ_SANITIZE=ON -DTQ_BENCH=OFF >/dev/null
builds=("${targets[@]/#/fuzz_}")
if [[ " ${targets[*]} " == *" records "* || " ${targets[*]} " == *" recorddrawings "* ]]; then
  builds+=(fuzz_recordseeds dozuv)
fi
cmake --build "$build" -j "${TQ_FUZZ_BUILD_JOBS:-2}" --target "${builds[@]}"

mkdir -p "$build/crashes" "$build/logs"
# The file readers' targets write small files many times over, and every
# replacement is synced: in memory that costs nothing.
tmp="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi
scratch="$(mktemp -d "$tmp/tq-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
if [[ " ${targets[*]} " == *" records "* || " ${targets[*]} " == *" recorddrawings "* ]]; then
  # The drawings the seeds come from, made by the host of this build; its
  # leaks are not the campaign's business.
  rm -rf "$build/seeds/records" "$build/seeds/drawings" "$build/logs/records-seeds.log"
  mkdir -p "$build/seeds/drawings"
  for script in "$root/tests/data/records.scr" "$root/host/samples/sample.scr"; do
    name="$(basename "$script" .scr)"
    ASAN_OPTIONS=detect_leaks=0 "$build/bin/dozuv" --out "$scratch/drawings/$name" \
      "$script" >>"$build/logs/records-seeds.log" 2>&1
    for drawing in "$scratch/drawings/$name"/*.tqdwg; do
      cp "$drawing" "$build/seeds/drawings/$name-$(basename "$drawing")"
    done
  done
  # The seeds' ids name the slots of the drawings they were read from, as
  # the record-in-drawings target reads those drawings again.
  "$build/bin/fuzz_recordseeds" "$build/seeds/records" "$build/seeds/drawings"/*.tqdwg |
    tee -a "$build/logs/records-seeds.log"
fi
run() {
  local t="$1" corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  rm -f "$build/crashes/$t-"*
  # The leak checker stays on; a crash's input is written to crashes/.
  mkdir -p "$scratch/$t"
  # A target without seeds of its own starts from nothing.
  local seeds=() options=()
  if [ -d "$root/fuzz/corpus/$t" ]; then seeds=("$root/fuzz/corpus/$t"); fi
  if [ "$t" = records ] || [ "$t" = recorddrawings ]; then
    seeds=("$build/seeds/records")
    # Every module is instrumented: the entropic schedule's bookkeeping over
    # that many features costs more than the records themselves.
    options=(-entropic=0)
    local workers="${TQ_FUZZ_WORKERS:-2}"
    if [ "$workers" -gt 1 ]; then
      options+=(-fork="$workers" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0)
    fi
  fi
  TMPDIR="$scratch/$t" TQ_FUZZ_RECORD_DRAWINGS="$build/seeds/drawings" "$build/bin/fuzz_$t" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" -rss_limit_mb=4096 "${options[@]}" \
    >"$build/logs/$t.log" 2>&1
}

pids=()
names=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run "$t" &
  pids+=($!)
  names+=("$t")
done
failed=0
for i in "${!pids[@]}"; do
  t="${names[$i]}"
  if wait "${pids[$i]}"; then status=ok; else status=CRASH; failed=1; fi
  # On several workers only the parent's progress lines ("#<runs>: cov: ...")
  # count them all: the final statistics in its log, if any, are those of the
  # one worker whose log it shows (a crash's).
  execs="$(grep -o '^#[0-9]*: cov:' "$build/logs/$t.log" | tail -n 1 | grep -o '[0-9]*' || true)"
  if [ -z "$execs" ]; then
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | tail -n 1 | grep -o '[0-9]*$' || true)"
  fi
  crashes="$(ls "$build/crashes" | grep -c "^$t-" || true)"
  echo "fuzz_$t: ${execs:-?} executions in ${seconds} s, $crashes crash file(s): $status"
done
exit "$failed"
