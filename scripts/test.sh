#!/usr/bin/env bash
# Builds everything and runs every test: the unit and headless tests, the
# real-window tests under Xvfb, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing pass.
#
# The window tests run one at a time and wait on the monitor's refresh, not
# on the processor: on a machine of eight cores or more the sanitizer and
# fuzzing stages run beside them, at the lowest priority.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTOLA_BUILD:-$top/build}
jobs=$(nproc)

"$top/scripts/install-deps.sh"

echo "== build and test"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE window

# The sanitizer build's suite, then the fuzzing pass.
checks() {
  echo "== sanitizers"
  bash "$top/tests/run_sanitizers.sh" "$build-asan" || return 1
  echo "== fuzzing"
  bash "$top/tests/run_fuzz.sh" "$build-fuzz" || return 1
}

echo "== window tests"
if ((jobs >= 8)); then
  checks_log=$build/checks.log
  (renice -n 19 -p "$BASHPID" >/dev/null && checks) >"$checks_log" 2>&1 &
  checks_pid=$!
  window_status=0
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -L window || window_status=$?
  checks_status=0
  wait "$checks_pid" || checks_status=$?
  cat "$checks_log"
  [ "$window_status" = 0 ] && [ "$checks_status" = 0 ] || exit 1
else
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -L window
  checks
fi
echo "== all tests passed"
