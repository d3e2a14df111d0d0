#!/bin/bash
# katso in a real window: a throw watched from its code ends on the very
# result panel of its headless run and waits for a key, which ends it (0);
# ESC in the flight ends it at once; a code refused is said with the list's
# words, in the command's name, and no window opens (1).
source "$(dirname "$0")/window_lib.bash"

KATSO=$BUILD/katso/katso
[[ -x $KATSO ]] || { echo "FAIL: $KATSO is not built" >&2; exit 1; }
mkdir "$WORK/headless"
printf 'frames 900\nsnap result\nkey SPACE\n' >"$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" katso 30CH4-9AZZR MATTI 3 \
  >/dev/null || fail "the headless run: status $?"

status=0
VARTOLA_COMMAND=vartola-katso "$KATSO" 30CH4-9AZZR MATTO 3 >"$WORK/refused.out" 2>&1 || status=$?
[[ $status == 1 ]] || fail "a code of another name: status $status"
grep -qx "vartola-katso: Koodi ei kuulu tälle nimelle, maalle ja pituudelle." "$WORK/refused.out" ||
  fail "a code of another name: $(cat "$WORK/refused.out")"

# press KEY SECONDS: the key to the window until the program ends (a key sent
# before the window has the focus is lost), at most three times.
press() {
  local _
  for _ in 1 2 3; do
    focus
    xdotool key "$1"
    kill -0 "$PID" 2>/dev/null || break
    sleep "$2"
    kill -0 "$PID" 2>/dev/null || break
  done
  wait_exit "$PID" 1
}

start_xvfb 88
(cd "$WORK" && exec "$KATSO" 30ch4-9azzr matti suomi >"$WORK/katso.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - katso" || finish
# Its second at the wind, some ten seconds of the throw, the crowd's wave.
shows "$WORK/headless/result.png" "the result panel" 25
press space 3
[[ ${EXIT_CODE:-x} == 0 ]] || fail "a key after the result: exit code ${EXIT_CODE:-none}"

(cd "$WORK" && exec "$KATSO" 30CH4-9AZZR MATTI 3 >"$WORK/katso.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - katso" || finish
sleep 2
press Escape 1
[[ ${EXIT_CODE:-x} == 0 ]] || fail "ESC in the throw: exit code ${EXIT_CODE:-none}"
finish
