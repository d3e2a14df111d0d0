#!/bin/bash
# vartola-field plays whole competitions headless: for a seed its figures
# are exact, so a change to the computer players or the model shows here
# (update the expected figures deliberately). Bad arguments are refused.
set -euo pipefail
tool="$1/bench/vartola-field"
expected="$(dirname "$0")/../fixtures/peli/field"
fail() { echo "FAIL: $*" >&2; exit 1; }

for seed in 1 2; do
  diff -u "$expected/seed$seed.txt" <("$tool" 40 "$seed") || fail "figures of seed $seed"
done
# NORMAALI is the field when none is named; the other two differ from it.
diff -u "$expected/seed1.txt" <("$tool" --vastus 1 40 1) || fail "--vastus 1"
for level in 0 2; do
  diff -u "$expected/seed1_vastus$level.txt" <("$tool" 40 1 --vastus $level) || fail "--vastus $level"
  ! diff -q "$expected/seed1.txt" "$expected/seed1_vastus$level.txt" >/dev/null || fail "--vastus $level"
done
for args in "0" "x" "10 -1" "10 1 2" "1.5" "--vastus" "10 --vastus 3" "--vastus 1 --vastus 2" \
  "--vastus x"; do
  status=0
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1 || status=$?
  [ $status = 2 ] || fail "arguments '$args': status $status"
done
echo ok
