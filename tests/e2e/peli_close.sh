#!/bin/bash
# The game in a real window keeps its settings however it ends: F2 and F3
# at the first card, then the window closed, or SIGTERM, and "asetus.dat"
# holds them; the unfinished competition enters nothing into the top list.
source "$(dirname "$0")/window_lib.bash"

PELI=$BUILD/game/peli
[[ -x $PELI ]] || { echo "FAIL: $PELI is not built" >&2; exit 1; }

start_xvfb 93
for how in close TERM; do
  dir=$WORK/$how
  mkdir "$dir"
  printf ' 1 \r\n' >"$dir/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
    >"$dir/tiedot.dat"
  (cd "$dir" && exec "$PELI" >"$WORK/$how.out" 2>"$WORK/$how.err") &
  PID=$!
  STARTED+=("$PID")
  find_window "Vartola 2000 - peli" || continue
  focus
  xdotool key F2 F3
  sleep 0.5
  if [[ $how == close ]]; then
    "$CLOSE" "$WIN" || fail "window-close could not send the close request"
  else
    kill -TERM "$PID"
  fi
  wait_exit "$PID" 10
  [[ ${EXIT_CODE:-x} == 0 ]] || fail "$how: exit code ${EXIT_CODE:-none}, expected 0"
  [[ $(cat "$dir/asetus.dat" 2>/dev/null) == $' 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r' ]] ||
    fail "$how: asetus.dat after F2 and F3: $(od -c "$dir/asetus.dat" 2>&1 | head -3)"
  [[ -e $dir/lista.dat ]] && fail "$how: an unfinished competition wrote the top list"
done
finish
