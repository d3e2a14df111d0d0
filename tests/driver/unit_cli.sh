#!/bin/bash
# vartola-run's command line: its options and their defaults, the usage
# errors (status 2), and the exit status of a run (the program's exit code,
# 3 when the script or the step limit stopped it).
set -euo pipefail
run="$1/vartola-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Usage errors: status 2, a message and the usage line on stderr, no events.
usage() {  # expected message, arguments...
  local want=$1 status=0
  shift
  "$run" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ $status = 2 ] || fail "$*: status $status"
  [ ! -s "$work/out" ] || fail "$*: events on stdout: $(cat "$work/out")"
  grep -qF -- "$want" "$work/err" || fail "$*: stderr $(cat "$work/err")"
  grep -q '^usage: vartola-run ' "$work/err" || fail "$*: no usage line"
}
printf 'polls 1\njump 3\n' >"$work/bad-script"
usage "no program named"
usage "no program nosuch" nosuch
usage "unknown option --fast" --fast lue
usage "one program only" lue loppu
usage "--dir needs a value" lue --dir
usage "no directory $work/none" --dir "$work/none" lue
usage "cannot read $work/none" --keys "$work/none" lue
usage "line 2" --keys "$work/bad-script" lue
usage "--max-steps must be at least 1" --max-steps 0 lue
usage "programs: varto nimet peli loppu lue" nosuch

# The program names of the game folder all run.
for p in varto nimet peli loppu lue; do
  mkdir -p "$work/$p"
  status=0
  "$run" --dir "$work/$p" --max-steps 200 "$p" >"$work/out" 2>/dev/null || status=$?
  [ "$(head -1 "$work/out")" = "start $p" ] || fail "$p did not start: $(cat "$work/out")"
done

# The default directory is the current one, and snapshots go to DIR.
mkdir "$work/here" "$work/snaps"
printf 'snap at-start\n' >"$work/keys"
(cd "$work/here" && "$run" --keys "$work/keys" loppu >"$work/out")
[ -f "$work/here/at-start.screen" ] && [ -f "$work/here/at-start.png" ] ||
  fail "the snapshot did not go to the current directory"
(cd "$work/here" && "$run" --dir "$work/snaps" --keys "$work/keys" loppu >/dev/null)
[ -f "$work/snaps/at-start.screen" ] || fail "the snapshot did not go to DIR"
"$run" --dir "$work/here" --snaps "$work/snaps/" --keys - loppu <<<'snap elsewhere' >/dev/null
[ -f "$work/snaps/elsewhere.screen" ] && [ ! -e "$work/here/elsewhere.screen" ] ||
  fail "--snaps was not used"

# Exit statuses and the events of each way a run ends.
expect() {  # status, events, arguments...
  local want_status=$1 want_events=$2 status=0
  shift 2
  "$run" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ $status = "$want_status" ] || fail "$*: status $status, want $want_status"
  [ "$(cat "$work/out")" = "$want_events" ] || fail "$*: events $(cat "$work/out")"
}
empty="$work/empty" && mkdir "$empty"
expect 0 $'start loppu\nreminder\nexit 0' --dir "$empty" loppu
printf 'polls 2\nkey ESC\n' >"$work/keys"
expect 0 $'start lue\nexit 0' --dir "$empty" --keys "$work/keys" lue
expect 3 $'start lue\nstopped steps' --dir "$empty" --max-steps 25 lue
printf 'polls 4\nend\nkey ESC\n' >"$work/keys"
expect 3 $'start lue\nstopped end' --dir "$empty" --keys "$work/keys" lue
printf 'end\n' >"$work/keys"
expect 3 $'start lue\nstopped end' --dir "$empty" --keys "$work/keys" lue
# A failure with no route: the report on stderr, a key, status 255.
printf 'polls 1\nkey SPACE\n' >"$work/keys"
expect 255 $'start varto\nerror File not found\nexit 255' --dir "$empty" --keys "$work/keys" varto
grep -qF 'File not found in module VARTO    at address ' "$work/err" || fail "no report on stderr"
# The key wait of the report stops at the step limit when no key comes.
expect 3 $'start varto\nerror File not found\nstopped steps' --dir "$empty" --max-steps 40 varto
# Keys from standard input.
expect 0 $'start lue\nexit 0' --dir "$empty" --keys - lue <<<$'# comment\n\nkey ESC'
echo ok
