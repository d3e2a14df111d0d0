#!/bin/bash
# The Debian package's launcher, unpacked into a scratch folder with dpkg -x
# (never installed into the machine): it makes a game folder of its own under
# $XDG_DATA_HOME, linked to the package's programs, and the whole road runs
# from there in a real window: the intro and the title, the set-up with a
# human and four computer players, a whole competition (the human throwing
# with Space at chosen moments, as in road.sh), the results, the end screen;
# then the manual viewer's launcher. Every screen is compared with the
# headless run of the same moment.
source "$(dirname "$0")/window_lib.bash"
source "$(dirname "$0")/game_lib.bash"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done

(cd "$BUILD" && cpack -G DEB -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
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

start_xvfb 98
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
for player in 2 3 4 5; do
  xdotool key --delay 40 Return space  # an empty name: a computer player
done
find_window "Vartola 2000 - peli" 10 || finish
perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n(?:"CPU"\r\n ([0-9]|10) \r\n){4}\z/ ? 0 : 1)' \
  "$GAME/tiedot.dat" || fail "tiedot.dat: $(od -c "$GAME/tiedot.dat" 2>&1)"

# 4. The game program: a whole competition, played in the window and then
# headless; ESC at its information screen is left to road.sh.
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

# 6. The manual viewer's launcher, in the same game folder.
launch vartola-lue
find_window "Vartola 2000 - lue" || finish
shows "$WORK/headless/manual.png" "the manual"
focus
xdotool key Escape
wait_exit "$RUN_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "vartola-lue ended with ${EXIT_CODE:-no} exit code"

finish
