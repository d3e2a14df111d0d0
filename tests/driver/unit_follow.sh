#!/bin/bash
# Hand-overs through vartola-run: without --follow the run stops at the
# chain; with it the started program runs on with the rest of the script.
# Either way the named file must stand in DIR (found without regard to case,
# with or without ".exe"), else the caller fails with "File not found".
set -euo pipefail
run="$1/vartola-run"
fixtures="$(dirname "$0")/../fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fresh() {  # a game folder with the players, and the end program under a name
  rm -rf "$work/dir" && mkdir "$work/dir"
  cp "$fixtures/peli/tiedot.dat" "$work/dir/"
  if [ -n "${1:-}" ]; then printf '#!/bin/sh\n' >"$work/dir/$1" && chmod +x "$work/dir/$1"; fi
}
expect() {  # status, events, arguments...
  local want_status=$1 want_events=$2 status=0
  shift 2
  "$run" --dir "$work/dir" --keys "$work/keys" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ $status = "$want_status" ] || fail "$*: status $status, want $want_status"
  [ "$(cat "$work/out")" = "$want_events" ] || fail "$*: events $(cat "$work/out")"
}

printf 'frames 2\nkey SPACE\n' >"$work/keys"
fresh loppu.exe
expect 0 $'start peli\nchain loppu.exe' peli
fresh LOPPU
expect 0 $'start peli\nchain loppu.exe' peli
# With --follow the end program runs: no start marker, so the reminder.
expect 0 $'start peli\nchain loppu.exe\nstart loppu\nreminder\nexit 0' --follow peli

# With the marker the end program shows its notice until a key, which the
# rest of the script gives; then the marker is gone.
fresh loppu.exe
printf ' 1 \r\n' >"$work/dir/a.dat"
printf 'frames 2\nkey SPACE\nframes 10\nsnap notice\nkey SPACE\n' >"$work/keys"
expect 0 $'start peli\nchain loppu.exe\nstart loppu\nexit 0' --follow peli
[ ! -e "$work/dir/a.dat" ] || fail "loppu did not delete the marker"
[ "$(head -1 "$work/dir/notice.screen")" = graphics ] || fail "the notice was not shown"

# No file to hand over to: the caller's error report, with or without --follow.
printf 'frames 2\nkey SPACE\npolls 2\nkey SPACE\n' >"$work/keys"
for follow in "" --follow; do
  fresh
  expect 255 $'start peli\nerror File not found\nexit 255' $follow peli
  grep -qF "File not found in module PELI" "$work/err" || fail "no report: $(cat "$work/err")"
done
echo ok
