#!/bin/bash
# Installing: `cmake --install` to a prefix gives the launchers vartola and
# vartola-lue, which make a game folder of the user's own under
# $XDG_DATA_HOME/vartola and start the programs there, in a window.
source "$(dirname "$0")/window_lib.bash"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { fail "cmake --install failed: $(tail -5 "$WORK/install.log")"; finish; }
for launcher in vartola vartola-lue; do
  [[ -x $WORK/prefix/bin/$launcher ]] || fail "no launcher $launcher"
done

start_xvfb 96
export XDG_DATA_HOME=$WORK/data
(cd / && exec "$WORK/prefix/bin/vartola" >"$WORK/vartola.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - varto" || finish
game=$WORK/data/vartola
for file in varto nimet peli loppu lue; do
  [[ -L $game/$file && -x $game/$file ]] || fail "the game folder has no $file"
done
[[ -f $game/Logo.kuv ]] || fail "the game folder has no Logo.kuv"
"$CLOSE" "$WIN"
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola: exit code ${EXIT_CODE:-none}"

(cd / && exec "$WORK/prefix/bin/vartola-lue" >"$WORK/lue.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - lue" || finish
focus
xdotool key Escape
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue: exit code ${EXIT_CODE:-none}"

finish
