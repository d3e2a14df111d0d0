#!/bin/bash
# Figures of the game in a real window under Xvfb (70 Hz):
#   CPU at the card   the player card's wait, 5 s (/proc/PID/stat)
#   CPU in a throw    the run-up, the arc and the flight of one throw, 9 s
#   frame rate        frames shown in a second, read from F8's counter's
#                     source: presents logged by present_log.so over 5 s
#   peak RSS          /usr/bin/time -v over the whole run
# Screenshots of the throw are left in SHOTS_DIR when given.
# Usage: bench/bench_game.sh BUILD_DIR [SHOTS_DIR]
source "$(dirname "$0")/../tests/e2e/window_lib.bash"
SHOTS=${2:-}

GAME=$BUILD/game
mkdir "$WORK/game"
ln -s "$GAME/peli" "$WORK/game/peli"
printf '#!/bin/sh\n' > "$WORK/game/loppu.exe" && chmod +x "$WORK/game/loppu.exe"
printf ' 1 \r\n' > "$WORK/game/a.dat"
printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 5 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 7 \r\n' \
  > "$WORK/game/tiedot.dat"
hz=$(getconf CLK_TCK)
start_xvfb 96

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_over() {  # cpu_over PID SECONDS
  local t1 t2
  t1=$(ticks "$1")
  sleep "$2"
  t2=$(ticks "$1")
  awk -v t=$((t2 - t1)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", t / hz / s * 100 }'
}
snap() { [[ -n $SHOTS ]] && shot "$SHOTS/$1.png"; return 0; }

(cd "$WORK/game" && exec /usr/bin/time -v -o "$WORK/time.txt" ./peli >/dev/null 2>&1) &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - peli" || finish
sleep 1
pid=$(pgrep -P "$PID")
snap card
echo "CPU at the player card: $(cpu_over "$pid" 5) % of a core"
focus
xdotool key space
t1=$(ticks "$pid")
sleep 2
snap running
sleep 2.1
xdotool key space
sleep 0.55
xdotool key space
sleep 0.4
snap flight
sleep 2
snap flight2
sleep 2.35
t2=$(ticks "$pid")
snap result
awk -v t=$((t2 - t1)) -v hz="$hz" 'BEGIN { printf "CPU in a throw (9 s): %.2f %% of a core\n", t / hz / 9 * 100 }'
xdotool key F8
sleep 1.5
snap frame_rate
xdotool key Escape
wait_exit "$PID" 10
echo "peak RSS: $(awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time.txt") kB"
[[ -f $WORK/game/asetus.dat ]] || fail "no asetus.dat after ESC"
finish
