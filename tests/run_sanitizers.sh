#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer in the
# given folder and runs the unit, program and driver tests there (the window
# tests are left to the ordinary build). Any sanitizer report fails the run.
#
#   tests/run_sanitizers.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: run_sanitizers.sh BUILD_DIR}
jobs=$(nproc)

mkdir -p "$build"
cmake -S "$top" -B "$build" -DVARTOLA_SANITIZE=ON -DVARTOLA_WINDOW=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$jobs"

# Reports go to log files as well, so that one a test swallowed is still seen.
logs=$build/sanitizer-logs
rm -rf "$logs" && mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE window || status=$?
if compgen -G "$logs/*" >/dev/null; then
  echo "FAIL: sanitizer reports:"
  head -50 "$logs"/*
  status=1
fi
[ $status = 0 ] && echo "sanitizers: all tests passed, no report"
exit $status
