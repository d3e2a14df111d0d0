#!/bin/bash
# vartola-run --clock: a set clock makes a run the same run every time, a
# different start gives other random countries, and a value that is no time
# of day is a usage error.
set -euo pipefail
run="$1/vartola-run"
fixtures="$(dirname "$0")/../fixtures/nimet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for bad in -1 86400 1e9 x 12x '' ' 5' nan inf; do
  status=0
  "$run" --clock "$bad" lue </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ $status = 2 ] || fail "--clock '$bad': status $status"
  grep -qF -- "--clock takes seconds since midnight" "$work/err" || fail "--clock '$bad': $(cat "$work/err")"
done

setup() {  # clock, result file
  local dir="$work/run"
  rm -rf "$dir" && mkdir "$dir"
  printf ' 1 \r\n' >"$dir/a.dat"
  printf '#!/bin/sh\n' >"$dir/PELI.EXE" && chmod +x "$dir/PELI.EXE"
  out=$("$run" --dir "$dir" --snaps "$work" --clock "$1" --keys "$fixtures/setup.keys" nimet)
  [ "$out" = $'start nimet\nchain PELI.EXE' ] || fail "clock $1: $out"
  cp "$dir/tiedot.dat" "$2"
}
setup 43200 "$work/noon-1"
sleep 0.02
setup 43200 "$work/noon-2"
cmp -s "$work/noon-1" "$work/noon-2" || fail "two runs at clock 43200 differ"
setup 61234.56 "$work/later"
! cmp -s "$work/noon-1" "$work/later" || fail "the clock did not reach the random numbers"
echo ok
