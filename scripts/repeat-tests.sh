#!/usr/bin/env bash
# Runs the suite without the window tests N times in a row (default 10) in one
# build folder, as CI would on a busy machine, and proves that the tests leave
# that folder as they found it: after every run nothing in it is newer than
# before the first, but for ctest's own Testing/ folder. Exit 1 when a run
# fails or the folder changed.
#   scripts/repeat-tests.sh [BUILD_DIR [N]]   (VARTOLA_JOBS: ctest's -j, default nproc)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd) || exit 1
runs=${2:-10}
jobs=${VARTOLA_JOBS:-$(nproc)}
stamp=$(mktemp "${TMPDIR:-/tmp}/vartola-repeat.XXXXXX")
trap 'rm -f "$stamp"' EXIT
sleep 1 # a file written in this second is newer than the stamp

status=0
for ((run = 1; run <= runs; run++)); do
  start=$(date +%s.%N)
  log=$build/Testing/repeat-$run.log
  mkdir -p "$build/Testing"
  if ctest --test-dir "$build" -j"$jobs" -LE window --output-on-failure >"$log" 2>&1; then
    result="all passed"
  else
    result="FAILED: $(grep -E '^[[:space:]]+[0-9]+ - ' "$log" | grep -v '(Skipped)$' | tr -s ' \t' ' ' | tr '\n' ';')"
    status=1
  fi
  changed=$(find "$build" -newer "$stamp" ! -path "$build/Testing" ! -path "$build/Testing/*" -print | head -10)
  if [[ -n $changed ]]; then
    result+="; the build folder changed: $(tr '\n' ' ' <<<"$changed")"
    status=1
  fi
  printf 'run %2d: %s tests, %.1f s, %s\n' "$run" "$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")" \
    "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')" "$result"
done
((status == 0)) && echo "all $runs runs passed; nothing in $build changed outside Testing/"
exit $status
