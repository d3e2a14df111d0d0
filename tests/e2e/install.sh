#!/bin/bash
# Installing: `cmake --install` to a prefix gives the launchers vartola and
# vartola-lue, which make a game folder of the user's own under
# $XDG_DATA_HOME/vartola (an absolute one; else ~/.local/share/vartola) and
# start the programs there, in a window; with no place for it they refuse.
source "$(dirname "$0")/window_lib.bash"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { fail "cmake --install failed: $(tail -5 "$WORK/install.log")"; finish; }
for launcher in vartola vartola-lue; do
  [[ -x $WORK/prefix/bin/$launcher ]] || fail "no launcher $launcher"
done

# No HOME and no absolute XDG_DATA_HOME: a clear refusal, and no folder made.
mkdir "$WORK/cwd"
for launcher in vartola vartola-lue; do
  for env in "-u HOME -u XDG_DATA_HOME" "-u XDG_DATA_HOME HOME=" "-u HOME XDG_DATA_HOME=rel" \
    "HOME= XDG_DATA_HOME=rel/data"; do
    status=0
    # shellcheck disable=SC2086
    (cd "$WORK/cwd" && exec env $env "$WORK/prefix/bin/$launcher" >"$WORK/refused.out" 2>&1) ||
      status=$?
    [[ $status == 1 ]] || fail "$launcher with $env: exit status $status, expected 1"
    grep -q "^$launcher: neither HOME nor an absolute XDG_DATA_HOME is set" "$WORK/refused.out" ||
      fail "$launcher with $env: $(cat "$WORK/refused.out")"
  done
done
[[ -z $(ls -A "$WORK/cwd") ]] || fail "a refused launcher made $(ls -A "$WORK/cwd")"
[[ -e /.local/share/vartola ]] && fail "a refused launcher made /.local/share/vartola"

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

# A relative XDG_DATA_HOME is ignored: the folder goes under HOME.
(cd "$WORK/cwd" && HOME=$WORK/home XDG_DATA_HOME=rel exec "$WORK/prefix/bin/vartola-lue" \
  >"$WORK/lue.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - lue" || finish
focus
xdotool key Escape
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue with a relative XDG_DATA_HOME: exit code ${EXIT_CODE:-none}"
[[ -L $WORK/home/.local/share/vartola/lue ]] || fail "no game folder under HOME"
[[ -z $(ls -A "$WORK/cwd") ]] || fail "a relative XDG_DATA_HOME made $(ls -A "$WORK/cwd")"

finish
