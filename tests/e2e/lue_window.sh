#!/bin/bash
# The manual viewer in a real window: its first page and the page after three
# Down keys look exactly as the headless run shows them, and ESC ends it with
# exit code 0.
source "$(dirname "$0")/window_lib.bash"

PROGRAM=$BUILD/game/lue
[[ -x $PROGRAM ]] || { echo "FAIL: $PROGRAM is not built" >&2; exit 1; }

# A snapshot at a poll's return shows the redraw of the poll before it.
mkdir "$WORK/headless" "$WORK/run"
printf 'polls 2\nsnap top0\nkey DOWN DOWN DOWN\npolls 4\nsnap top3\nkey ESC\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" lue >/dev/null ||
  fail "the headless run failed"

start_xvfb 82
(cd "$WORK/run" && exec "$PROGRAM" >"$WORK/lue.out" 2>"$WORK/lue.err") &
LUE_PID=$!
STARTED+=("$LUE_PID")
find_window "Vartola 2000 - lue" || finish

shows "$WORK/headless/top0.png" "at start"
focus
xdotool key Down Down Down
shows "$WORK/headless/top3.png" "after three Down keys"
xdotool key Escape
wait_exit "$LUE_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "exit code ${EXIT_CODE:-none}, expected 0: $(cat "$WORK/lue.err")"

finish
