#!/bin/bash
# The whole road of a run in a real window, as a person plays it, from the
# Debian package: its launcher, unpacked into a scratch folder with dpkg -x
# (never installed into the machine), makes a game folder of its own under
# $XDG_DATA_HOME, linked to the package's programs, and starts varto there.
# The intro writes the title out, a key at the title starts nimet, five
# players are typed (a human and four computer players, a duplicate name
# refused, a country picked), and a whole competition is played: the human
# throws with Space three times a throw at chosen moments in three rounds,
# the computer players by themselves; the results, the top list and the
# check-code notice follow, then loppu's notice climbs and a key ends it.
# Then F1 at the title goes straight to peli with the same players, whose
# information screen shows on F1, and the manual viewer's launcher shows lue,
# scrolled to the end and back.
#
# Every screen is compared with a headless run of the same moment. The game
# runs in the window with the recorder window_trace.so: the wall clock held
# (its generator is seeded as `vartola-run --clock` seeds it), every key logged
# with the poll that took it and the refresh tick it arrived in, and the
# program stopped at chosen polls to be photographed. The headless run then
# takes the same keys at the same ticks of the competition (the same polls
# of the key waits) and snaps at the same moments.
source "$(dirname "$0")/window_lib.bash"
source "$(dirname "$0")/game_lib.bash"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done

source "$(dirname "$0")/../package/pack.bash"
pack_debs "$BUILD" "$(cd "$(dirname "$0")/../.." && pwd)" "$WORK" "$WORK/out" ||
  { fail "cpack failed: $(tail -20 "$WORK/cpack.log")"; finish; }
debs=("$WORK"/out/vartola_*.deb)
[[ -f ${debs[0]} ]] || { fail "cpack made no vartola .deb"; finish; }
ROOT=$WORK/root
dpkg-deb -x "${debs[0]}" "$ROOT" || { fail "dpkg-deb -x failed"; finish; }
for launcher in vartola vartola-lue; do
  [[ -x $ROOT/usr/games/$launcher ]] || { fail "no launcher /usr/games/$launcher"; finish; }
done

# The headless runs of the same moments, in a folder of their own.
mkdir "$WORK/headless"
cp "$ROOT/usr/share/vartola/Logo.kuv" "$WORK/headless/"
headless_road_snapshots

start_xvfb 90
# A home and a data folder of the test's own: nothing of the real user's is
# read or written.
export HOME=$WORK/home XDG_DATA_HOME=$WORK/data
mkdir -p "$HOME"
GAME=$XDG_DATA_HOME/vartola
launch() {  # launch LAUNCHER: starts it from another folder, recorded; sets RUN_PID
  (cd / && exec "${TRACED[@]}" "$ROOT/usr/games/$1" >>"$WORK/$1.out" 2>>"$WORK/$1.err") &
  RUN_PID=$!
  STARTED+=("$RUN_PID")
}

# 1. The launcher makes the game folder and starts the intro there.
launch vartola
find_window "Vartola 2000 - varto" || finish
for program in varto nimet peli loppu lue; do
  [[ $(readlink -f "$GAME/$program") == "$(readlink -f "$ROOT/usr/libexec/vartola/$program")" ]] ||
    fail "$GAME/$program does not lead to the package's program"
done
cmp -s "$GAME/Logo.kuv" "$ROOT/usr/share/vartola/Logo.kuv" || fail "no copy of Logo.kuv"

# 2. The intro and the title.
sleep 20.5  # 1362 frames at 70 a second: the lettering is written out
focus
xdotool key space
shows "$WORK/headless/title.png" "the title" 5
[[ $(od -An -tx1 "$GAME/a.dat" | tr -d ' \n') == 2031200d0a ]] || fail "no start marker"

# 3. The set-up: a human player and four computer players.
xdotool key a
find_window "Vartola 2000 - nimet" 10 || finish
shows "$WORK/headless/setup.png" "the set-up screen"
focus
xdotool type --delay 40 matti
xdotool key --delay 40 Return Left Left Left Left Return  # MATTI, SUOMI
xdotool key --delay 40 Return space                       # player 2 is CPU
xdotool type --delay 40 matti
xdotool key --delay 40 Return space                       # refused: the same name
xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool key --delay 40 Return space                       # player 3 is CPU
xdotool type --delay 40 cpu
xdotool key --delay 40 Return space                       # player 4 is CPU, typed
xdotool key --delay 40 Return space                       # player 5 is CPU
find_window "Vartola 2000 - peli" 10 || finish
perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n(?:"CPU"\r\n ([0-9]|10) \r\n){4}\z/ ? 0 : 1)' \
  "$GAME/tiedot.dat" || fail "tiedot.dat: $(od -c "$GAME/tiedot.dat" 2>&1)"

# 4. The competition, played in the window and then headless.
focus
play_competition "$GAME" || finish

# 5. The end screen; a key ends the road.
find_window "Vartola 2000 - loppu" 10 || finish
shows "$WORK/headless/standing.png" "the end screen" 10
[[ -e $GAME/a.dat ]] && fail "loppu left the start marker"
focus
xdotool key space
wait_exit "$RUN_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "the road ended with ${EXIT_CODE:-no} exit code: $(cat "$WORK/vartola.err")"

# 6. F1 at the title: the game at once, with the players of the last set-up.
cp "$GAME/tiedot.dat" "$WORK/headless/"
printf ' 1 \r\n' >"$WORK/headless/a.dat"
headless peli 'frames 2\nkey F1\npolls 3\nsnap information\nend\n'
cp "$GAME/tiedot.dat" "$WORK/tiedot.before"
launch vartola
find_window "Vartola 2000 - varto" || finish
focus
xdotool key space
sleep 1.5  # the ending and the title
xdotool key F1
find_window "Vartola 2000 - peli" 10 || finish
focus
xdotool key F1
shows "$WORK/headless/information.png" "peli after F1"
cmp -s "$GAME/tiedot.dat" "$WORK/tiedot.before" || fail "F1 changed tiedot.dat"
xdotool key Escape
find_window "Vartola 2000 - loppu" 10 || finish
focus
xdotool key space
wait_exit "$RUN_PID" 15

# 7. The manual viewer's launcher, in the same game folder: to the end and
# back, then ESC.
launch vartola-lue
find_window "Vartola 2000 - lue" || finish
shows "$WORK/headless/manual.png" "the manual"
focus
xdotool key --delay 5 --repeat 170 Down
sleep 0.5
xdotool key --delay 5 --repeat 170 Up
shows "$WORK/headless/manual.png" "the manual, scrolled to the end and back"
xdotool key Escape
wait_exit "$RUN_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue ended with ${EXIT_CODE:-no} exit code"

finish
