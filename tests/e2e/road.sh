#!/bin/bash
# The whole road of a run in a real window, as a person plays it: varto's
# intro writes the title out, a key at the title starts nimet, five players
# are typed (a human and four computer players, a duplicate name refused, a
# country picked), and a whole competition is played: the human throws with
# Space three times a throw at chosen moments in three rounds, the computer
# players by themselves; the results, the top list and the check-code notice
# follow, then loppu's notice climbs and a key ends it. Then F1 at the title
# goes straight to peli with the same players, whose information screen
# shows on F1, and lue is scrolled to the end and back.
#
# Every screen is compared with a headless run of the same moment. The game
# runs in the window with the recorder window_trace.so: the wall clock held
# (its generator is seeded as `vartola-run --clock` seeds it), every key logged
# with the poll that took it, and the program stopped at chosen polls to be
# photographed. The headless run then takes the same keys at the same polls
# and snaps at the same polls.
source "$(dirname "$0")/window_lib.bash"
source "$(dirname "$0")/game_lib.bash"

GAME=$BUILD/game
for file in varto nimet peli loppu lue Logo.kuv; do
  [[ -e $GAME/$file ]] || { echo "FAIL: $GAME/$file is not built" >&2; exit 1; }
done

# A fresh game folder, as the launcher makes it.
mkdir "$WORK/game" "$WORK/headless"
for file in varto nimet peli loppu lue; do ln -s "$GAME/$file" "$WORK/game/$file"; done
cp "$GAME/Logo.kuv" "$WORK/game/"
cp "$GAME/Logo.kuv" "$WORK/headless/"

headless_road_snapshots

start_xvfb 90
run_game() {  # run_game PROGRAM: starts it in the game folder; sets GAME_PID
  (cd "$WORK/game" && exec "${TRACED[@]}" "./$1" >>"$WORK/game.out" 2>>"$WORK/game.err") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# 1. The intro, the title and the set-up.
run_game varto
find_window "Vartola 2000 - varto" || finish
sleep 20.5  # 1362 frames at 70 a second: the lettering is written out
focus
xdotool key space
shows "$WORK/headless/title.png" "the title" 5
[[ $(od -An -tx1 "$WORK/game/a.dat" | tr -d ' \n') == 2031200d0a ]] || fail "no start marker"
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
  "$WORK/game/tiedot.dat" || fail "tiedot.dat: $(od -c "$WORK/game/tiedot.dat" 2>&1)"

# 2. The competition, played in the window and then headless.
focus
play_competition "$WORK/game" || finish

# 3. loppu.
find_window "Vartola 2000 - loppu" 10 || finish
shows "$WORK/headless/standing.png" "the end screen" 10
[[ -e $WORK/game/a.dat ]] && fail "loppu left the start marker"
focus
xdotool key space
wait_exit "$GAME_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "the road ended with ${EXIT_CODE:-no} exit code: $(cat "$WORK/game.err")"

# 4. F1 at the title: the game at once, with the players of the last set-up.
cp "$WORK/game/tiedot.dat" "$WORK/headless/"
printf ' 1 \r\n' > "$WORK/headless/a.dat"
headless peli 'frames 2\nkey F1\npolls 3\nsnap information\nend\n'
cp "$WORK/game/tiedot.dat" "$WORK/tiedot.before"
run_game varto
find_window "Vartola 2000 - varto" || finish
focus
xdotool key space
sleep 1.5  # the ending and the title
xdotool key F1
find_window "Vartola 2000 - peli" 10 || finish
focus
xdotool key F1
shows "$WORK/headless/information.png" "peli after F1"
cmp -s "$WORK/game/tiedot.dat" "$WORK/tiedot.before" || fail "F1 changed tiedot.dat"
xdotool key Escape
find_window "Vartola 2000 - loppu" 10 || finish
focus
xdotool key space
wait_exit "$GAME_PID" 15

# 5. The manual: to the end and back, then ESC.
run_game lue
find_window "Vartola 2000 - lue" || finish
shows "$WORK/headless/manual.png" "the manual"
focus
xdotool key --delay 5 --repeat 170 Down
sleep 0.5
xdotool key --delay 5 --repeat 170 Up
shows "$WORK/headless/manual.png" "the manual, scrolled to the end and back"
xdotool key Escape
wait_exit "$GAME_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "lue ended with ${EXIT_CODE:-no} exit code"

finish
