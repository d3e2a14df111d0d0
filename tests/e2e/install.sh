#!/bin/bash
# Installing: `cmake --install` to a prefix gives the launchers vartola and
# vartola-lue (and vartola-katso, which refuses a code with the list's words),
# which make a game folder of the user's own under
# $XDG_DATA_HOME/vartola (an absolute one; else ~/.local/share/vartola) and
# start the programs there, in a window; with no place for it vartola refuses
# and vartola-lue shows the manual all the same.
source "$(dirname "$0")/window_lib.bash"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  { fail "cmake --install failed: $(tail -5 "$WORK/install.log")"; finish; }
for launcher in vartola vartola-lue vartola-katso; do
  [[ -x $WORK/prefix/bin/$launcher ]] || fail "no launcher $launcher"
done
# vartola-katso refuses, with status 1, what is no throw to watch.
for refusal in "|give the check code, the name and the country" \
  "30CH4-9AZZR MATTI|give the check code, the name and the country" \
  "30CH4-9AZZR MATTO 3|Koodi ei kuulu tälle nimelle, maalle ja pituudelle." \
  "2TCH5 MATTI SUOMI|Tämä ei ole tarkistuskoodi"; do
  words=${refusal%%|*} message=${refusal#*|}
  status=0
  # shellcheck disable=SC2086
  "$WORK/prefix/bin/vartola-katso" $words >"$WORK/refused.out" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "vartola-katso $words: exit status $status, expected 1"
  grep -qF "vartola-katso: $message" "$WORK/refused.out" ||
    fail "vartola-katso $words: $(cat "$WORK/refused.out")"
done

# No place for the game folder: a clear refusal (status 1), and no folder made.
# (vartola-lue's start there is checked under the display below.)
mkdir "$WORK/cwd"
touch "$WORK/a-file"
neither="neither HOME nor an absolute XDG_DATA_HOME is set"
refusals=(
  "-u HOME -u XDG_DATA_HOME|$neither"
  "-u XDG_DATA_HOME HOME=|$neither"
  "-u HOME XDG_DATA_HOME=rel|$neither"
  "HOME= XDG_DATA_HOME=rel/data|$neither"
  "-u XDG_DATA_HOME HOME=home|HOME is not an absolute path (home)"
  "HOME=rel/home XDG_DATA_HOME=rel|HOME is not an absolute path (rel/home)"
  "-u XDG_DATA_HOME HOME=$WORK/no-home|the home folder $WORK/no-home is missing or not a folder"
  "-u XDG_DATA_HOME HOME=$WORK/a-file|the home folder $WORK/a-file is missing or not a folder"
  "XDG_DATA_HOME=$WORK/a-file|cannot make the game folder $WORK/a-file/vartola"
)
for launcher in vartola; do
  for refusal in "${refusals[@]}"; do
    env=${refusal%%|*} message=${refusal#*|}
    status=0
    # shellcheck disable=SC2086
    (cd "$WORK/cwd" && exec env $env "$WORK/prefix/bin/$launcher" >"$WORK/refused.out" 2>&1) ||
      status=$?
    [[ $status == 1 ]] || fail "$launcher with $env: exit status $status, expected 1"
    grep -qF "$launcher: $message" "$WORK/refused.out" ||
      fail "$launcher with $env: $(cat "$WORK/refused.out")"
  done
done
[[ -z $(ls -A "$WORK/cwd") ]] || fail "a refused launcher made $(ls -A "$WORK/cwd")"
[[ -e /.local/share/vartola ]] && fail "a refused launcher made /.local/share/vartola"

# Something of the user's own at a program's name is named and left alone.
for thing in file folder; do
  blocked=$WORK/blocked-$thing/vartola
  mkdir -p "$blocked"
  if [[ $thing == file ]]; then echo mine >"$blocked/nimet"; else mkdir "$blocked/nimet"; fi
  status=0
  XDG_DATA_HOME=$WORK/blocked-$thing "$WORK/prefix/bin/vartola" >"$WORK/refused.out" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "a $thing at nimet: exit status $status, expected 1"
  grep -qF "vartola: $blocked/nimet is in the way of the game's program nimet" "$WORK/refused.out" ||
    fail "a $thing at nimet: $(cat "$WORK/refused.out")"
  if [[ $thing == file ]]; then
    [[ $(cat "$blocked/nimet") == mine ]] || fail "the user's own file at nimet was replaced"
  else
    [[ -z $(ls -A "$blocked/nimet") ]] || fail "a link was made inside the user's folder nimet"
  fi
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
# Right links are left as they are (a folder that may not be written is played
# as it stands); an earlier install's is made right.
links_before=$(stat -c '%n %i %Y' "$game"/varto "$game"/nimet)
ln -sfn /nowhere/libexec/vartola/peli "$game/peli"

(cd / && exec "$WORK/prefix/bin/vartola-lue" >"$WORK/lue.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - lue" || finish
focus
xdotool key Escape
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue: exit code ${EXIT_CODE:-none}"
[[ $(stat -c '%n %i %Y' "$game"/varto "$game"/nimet) == "$links_before" ]] ||
  fail "the right links were made again"
[[ $(readlink -f "$game/peli") == "$(readlink -f "$WORK/prefix/libexec/vartola/peli")" ]] ||
  fail "the wrong link to peli was not made right"

# No place for a game folder: the manual is shown all the same, from /.
(cd "$WORK/cwd" && XDG_DATA_HOME=$WORK/a-file exec "$WORK/prefix/bin/vartola-lue" \
  >"$WORK/lue.out" 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - lue" || finish
focus
xdotool key Escape
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue with no place: exit code ${EXIT_CODE:-none}"
grep -qF "vartola-lue: cannot make the game folder $WORK/a-file/vartola" "$WORK/lue.out" ||
  fail "vartola-lue with no place: $(cat "$WORK/lue.out")"
[[ -z $(ls -A "$WORK/cwd") ]] || fail "vartola-lue with no place made $(ls -A "$WORK/cwd")"

# A relative XDG_DATA_HOME is ignored: the folder goes under HOME.
mkdir "$WORK/home"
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
