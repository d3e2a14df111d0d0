#!/bin/bash
# Faults in a real window: the window closed in the middle of every program
# ends it as its own end would (exit code 0, nothing half written), and a
# flood of keys leaves memory flat while the queue keeps only 15 keys.
source "$(dirname "$0")/window_lib.bash"

GAME=$BUILD/game
mkdir "$WORK/game"
for file in varto nimet peli loppu lue; do ln -s "$GAME/$file" "$WORK/game/$file"; done
cp "$GAME/Logo.kuv" "$WORK/game/"
printf '"VANHA"\r\n 1 \r\n"CPU"\r\n 2 \r\n"CPU"\r\n 3 \r\n"CPU"\r\n 4 \r\n"CPU"\r\n 5 \r\n' \
  > "$WORK/tiedot.before"

start_xvfb 92

# close_in PROGRAM KEYS...: starts the program, sends the keys, closes the window.
close_in() {
  local program=$1
  shift
  cp "$WORK/tiedot.before" "$WORK/game/tiedot.dat"
  (cd "$WORK/game" && exec "./$program" >"$WORK/$program.out" 2>"$WORK/$program.err") &
  local pid=$!
  STARTED+=("$pid")
  find_window "Vartola 2000 - $program" || return
  focus
  (($#)) && xdotool key --delay 40 "$@"
  sleep 0.5
  "$CLOSE" "$WIN" || fail "$program: window-close could not send the close request"
  wait_exit "$pid" 10
  [[ ${EXIT_CODE:-x} == 0 ]] || fail "$program: closed, exit code ${EXIT_CODE:-none}, expected 0"
  cmp -s "$WORK/game/tiedot.dat" "$WORK/tiedot.before" || fail "$program: tiedot.dat changed"
  ls "$WORK/game" | grep -q '\.new$' && fail "$program: a temporary file was left behind"
}

close_in varto                           # in the intro
[[ -e $WORK/game/a.dat ]] && fail "varto closed in the intro wrote the marker"
printf ' 1 \r\n' > "$WORK/game/a.dat"
close_in nimet m a t t i Return Left     # choosing player 1's country
close_in peli                            # showing the players
close_in loppu                           # the notice climbing
[[ -e $WORK/game/a.dat ]] && fail "loppu closed in the climb left the marker"
close_in lue Down Down                   # reading the manual

# A flood of keys: memory stays where it was, and the manual has moved by the
# keys that found room in the queue.
(cd "$WORK/game" && exec ./lue >"$WORK/flood.out" 2>"$WORK/flood.err") &
LUE_PID=$!
STARTED+=("$LUE_PID")
find_window "Vartola 2000 - lue" || finish
sleep 0.5
rss_before=$(awk '/^VmRSS/ { print $2 }' "/proc/$LUE_PID/status")
focus
xdotool key --delay 0 --repeat 10000 Down
sleep 1
rss_after=$(awk '/^VmRSS/ { print $2 }' "/proc/$LUE_PID/status")
(( rss_after - rss_before < 2048 )) ||
  fail "memory grew from ${rss_before} kB to ${rss_after} kB under a flood of keys"
kill -0 "$LUE_PID" 2>/dev/null || fail "lue did not survive the flood"
xdotool key Escape
wait_exit "$LUE_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "lue after the flood: exit code ${EXIT_CODE:-none}"

finish
