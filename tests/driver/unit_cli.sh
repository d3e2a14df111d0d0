#!/bin/bash
# vartola-run's command line: its options and their defaults, the usage
# errors (status 2), and the exit status of a run (the program's exit code,
# 3 when the script or the step limit stopped it).
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

# Usage errors: status 2, a message and the usage line on stderr, no events.
usage() {  # expected message, arguments...
  local want=$1 status=0
  shift
  "$RUN" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
  [ $status = 2 ] || fail "$*: status $status"
  [ ! -s "$WORK/out" ] || fail "$*: events on stdout: $(cat "$WORK/out")"
  grep -qF -- "$want" "$WORK/err" || fail "$*: stderr $(cat "$WORK/err")"
  grep -q '^usage: vartola-run ' "$WORK/err" || fail "$*: no usage line"
}
printf 'polls 1\njump 3\n' >"$WORK/bad-script"
usage "no program named"
usage "no program nosuch" nosuch
usage "unknown option --fast" --fast lue
usage "one program only" lue loppu
usage "--dir needs a value" lue --dir
usage "no directory $WORK/none" --dir "$WORK/none" lue
usage "cannot read $WORK/none" --keys "$WORK/none" lue
usage "line 2" --keys "$WORK/bad-script" lue
usage "--max-steps must be at least 1" --max-steps 0 lue
usage "programs: varto nimet peli loppu lue katso" nosuch
usage "lue takes no words" lue loppu
usage "katso takes 3 words" katso 30CH4-9AZZR MATTI
# An endless or huge key script is refused at its size limit, in little
# memory and time, from a device, a pipe or a file.
endless() {  # what, arguments...
  local what=$1 status=0
  shift
  # (A sanitizer build reserves more address space than the limit allows.)
  local limit=400000
  [[ -n ${ASAN_OPTIONS:-} ]] && limit=unlimited
  (ulimit -v $limit && timeout 20 "$RUN" "$@" >"$WORK/out" 2>"$WORK/err") || status=$?
  [ $status = 2 ] || fail "$what: status $status"
  grep -qF "key script longer than 1048576 bytes" "$WORK/err" || fail "$what: stderr $(cat "$WORK/err")"
}
endless "/dev/zero" --keys /dev/zero lue
endless "an endless pipe" --keys - lue < <(yes 'polls 1')
head -c 1048577 /dev/zero | tr '\0' '\n' >"$WORK/long-script"
endless "one byte too many" --keys "$WORK/long-script" lue
head -c 1048576 "$WORK/long-script" >"$WORK/just-script"
printf 'end\n' | dd of="$WORK/just-script" bs=1 seek=1048572 conv=notrunc 2>/dev/null
status=0
"$RUN" --dir "$WORK" --keys "$WORK/just-script" lue >"$WORK/out" 2>"$WORK/err" || status=$?
[ $status = 3 ] || fail "a script at the limit: status $status $(cat "$WORK/err")"

# The program names of the game folder all run.
for p in varto nimet peli loppu lue; do
  mkdir -p "$WORK/$p"
  status=0
  "$RUN" --dir "$WORK/$p" --max-steps 200 "$p" >"$WORK/out" 2>/dev/null || status=$?
  [ "$(head -1 "$WORK/out")" = "start $p" ] || fail "$p did not start: $(cat "$WORK/out")"
done

# The default directory is the current one, and snapshots go to DIR.
mkdir "$WORK/here" "$WORK/snaps"
printf 'snap at-start\n' >"$WORK/keys"
(cd "$WORK/here" && "$RUN" --keys "$WORK/keys" loppu >"$WORK/out")
[ -f "$WORK/here/at-start.screen" ] && [ -f "$WORK/here/at-start.png" ] ||
  fail "the snapshot did not go to the current directory"
(cd "$WORK/here" && "$RUN" --dir "$WORK/snaps" --keys "$WORK/keys" loppu >/dev/null)
[ -f "$WORK/snaps/at-start.screen" ] || fail "the snapshot did not go to DIR"
"$RUN" --dir "$WORK/here" --snaps "$WORK/snaps/" --keys - loppu <<<'snap elsewhere' >/dev/null
[ -f "$WORK/snaps/elsewhere.screen" ] && [ ! -e "$WORK/here/elsewhere.screen" ] ||
  fail "--snaps was not used"

# Exit statuses and the events of each way a run ends.
expect() {  # status, events, arguments...
  local want_status=$1 want_events=$2 status=0
  shift 2
  "$RUN" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ $status = "$want_status" ] || fail "$*: status $status, want $want_status"
  [ "$(cat "$WORK/out")" = "$want_events" ] || fail "$*: events $(cat "$WORK/out")"
}
empty="$WORK/empty" && mkdir "$empty"
expect 0 $'start loppu\nreminder\nexit 0' --dir "$empty" loppu
printf 'polls 2\nkey ESC\n' >"$WORK/keys"
expect 0 $'start lue\nexit 0' --dir "$empty" --keys "$WORK/keys" lue
expect 3 $'start lue\nstopped steps' --dir "$empty" --max-steps 25 lue
printf 'polls 4\nend\nkey ESC\n' >"$WORK/keys"
expect 3 $'start lue\nstopped end' --dir "$empty" --keys "$WORK/keys" lue
printf 'end\n' >"$WORK/keys"
expect 3 $'start lue\nstopped end' --dir "$empty" --keys "$WORK/keys" lue
# A failure with no route: the report on stderr, a key, status 255.
printf 'polls 1\nkey SPACE\n' >"$WORK/keys"
expect 255 $'start varto\nerror File not found\nexit 255' --dir "$empty" --keys "$WORK/keys" varto
grep -qF 'File not found in module VARTO    at address ' "$WORK/err" || fail "no report on stderr"
# The key wait of the report stops at the step limit when no key comes.
expect 3 $'start varto\nerror File not found\nstopped steps' --dir "$empty" --max-steps 40 varto
# Keys from standard input.
expect 0 $'start lue\nexit 0' --dir "$empty" --keys - lue <<<$'# comment\n\nkey ESC'
echo ok
