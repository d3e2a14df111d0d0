#!/bin/bash
# The end program in a real window: after the wipe the notice climbs and stands
# exactly as the headless run draws it, a key ends the program with exit code
# 0, and the marker is gone.
source "$(dirname "$0")/window_lib.bash"

PROGRAM=$BUILD/game/loppu
[[ -x $PROGRAM ]] || { echo "FAIL: $PROGRAM is not built" >&2; exit 1; }

# The standing notice as the headless back end shows it.
mkdir "$WORK/headless" "$WORK/run"
printf ' 1 \r\n' > "$WORK/headless/a.dat"
printf 'polls 100\nsnap standing\nkey a\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" loppu >/dev/null ||
  fail "the headless run failed"

start_xvfb 81
printf ' 1 \r\n' > "$WORK/run/a.dat"
(cd "$WORK/run" && exec "$PROGRAM" >"$WORK/loppu.out" 2>"$WORK/loppu.err") &
LOPPU_PID=$!
STARTED+=("$LOPPU_PID")
find_window "Vartola 2000 - loppu" || finish

# Wipe (about half a second) and 95 frames at 70 a second: within 10 s the
# window must show the standing notice.
shows "$WORK/headless/standing.png" "the standing notice" 10
[[ -e $WORK/run/a.dat ]] && fail "a.dat was not deleted"

focus
xdotool type a
wait_exit "$LOPPU_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "exit code ${EXIT_CODE:-none}, expected 0: $(cat "$WORK/loppu.err")"

finish
