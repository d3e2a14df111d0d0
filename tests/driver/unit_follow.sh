#!/bin/bash
# Hand-overs through vartola-run: without --follow the run stops at the
# chain; with it the started program runs on with the rest of the script.
# Either way the named file must stand in DIR (found without regard to case,
# with or without ".exe"), else the caller fails with "File not found".
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

fresh() {  # a game folder with the marker and the players, and the end program under a name
  rm -rf "$WORK/dir" && mkdir "$WORK/dir"
  cp "$FIXTURES/peli/tiedot.dat" "$WORK/dir/"
  printf ' 1 \r\n' >"$WORK/dir/a.dat"
  if [ -n "${1:-}" ]; then stand_in_programs "$WORK/dir" "$1"; fi
}
expect() {  # status, events, arguments...
  local want_status=$1 want_events=$2 status=0
  shift 2
  "$RUN" --dir "$WORK/dir" --keys "$WORK/keys" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ $status = "$want_status" ] || fail "$*: status $status, want $want_status"
  [ "$(cat "$WORK/out")" = "$want_events" ] || fail "$*: events $(cat "$WORK/out")"
}

# ESC in the game goes straight on to the end program.
printf 'frames 2\nkey ESC\n' >"$WORK/keys"
fresh loppu.exe
expect 0 $'start peli\nchain loppu.exe' peli
fresh LOPPU
expect 0 $'start peli\nchain loppu.exe' peli

# With --follow the end program runs: the marker is there, so it shows its
# notice until a key, which the rest of the script gives; then the marker is gone.
fresh loppu.exe
printf 'frames 2\nkey ESC\nframes 10\nsnap notice\nkey SPACE\n' >"$WORK/keys"
expect 0 $'start peli\nchain loppu.exe\nstart loppu\nexit 0' --follow peli
[ ! -e "$WORK/dir/a.dat" ] || fail "loppu did not delete the marker"
[ "$(head -1 "$WORK/dir/notice.screen")" = graphics ] || fail "the notice was not shown"

# No file to hand over to: the caller's error report, with or without --follow.
printf 'frames 2\nkey ESC\npolls 2\nkey SPACE\n' >"$WORK/keys"
for follow in "" --follow; do
  fresh
  expect 255 $'start peli\nerror File not found\nexit 255' $follow peli
  grep -qF "File not found in module PELI" "$WORK/err" || fail "no report: $(cat "$WORK/err")"
done
echo ok
