#!/usr/bin/env bash
# Builds everything and runs every test: the unit and headless tests, the
# real-window tests under Xvfb, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing pass.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTOLA_BUILD:-$top/build}
jobs=$(nproc)

"$top/scripts/install-deps.sh"

echo "== build and test"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [ -x "$top/tests/run_sanitizers.sh" ] || [ -f "$top/tests/run_sanitizers.sh" ]; then
  echo "== sanitizers"
  bash "$top/tests/run_sanitizers.sh" "$build-asan"
fi
if [ -f "$top/tests/run_fuzz.sh" ]; then
  echo "== fuzzing"
  bash "$top/tests/run_fuzz.sh" "$build-fuzz"
fi
echo "== all tests passed"
