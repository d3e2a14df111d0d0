#!/usr/bin/env bash
# A short, bounded libFuzzer pass over the parsers of outside input: builds
# the fuzz targets with clang in the given folder and runs each for a fixed
# time from the seed files in tests/fixtures/unit/fuzz. Fails on any crash or
# sanitizer report.
#
#   tests/run_fuzz.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-20}

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DVARTOLA_FUZZ=ON -DVARTOLA_WINDOW=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
targets=()
for source in "$top"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

rm -rf "$build"/fuzz/scratch-*
status=0
for target in "${targets[@]}"; do
  corpus=$build/fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=$top/tests/fixtures/unit/fuzz/$target
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  log=$build/fuzz/$target.log
  echo "-- $target (${seconds}s)"
  if (cd "$build/fuzz" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "./$target" -max_total_time="$seconds" -max_len=65600 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" >"$log" 2>&1); then
    grep -E '^stat::number_of_executed_units' "$log" || true
  else
    status=1
    echo "FAIL: $target found a crash or a sanitizer report; the last lines of $log:"
    tail -40 "$log"
  fi
  # A sanitizer report that did not stop the run still counts.
  if grep -qE 'runtime error:|ERROR: (Address|Undefined|Leak)Sanitizer' "$log"; then
    status=1
    echo "FAIL: $target: sanitizer report in $log"
    grep -E -m5 'runtime error:|ERROR:' "$log"
  fi
done
[ $status = 0 ] && echo "fuzzing: no crash, no sanitizer report"
exit $status
