#!/bin/bash
# Figures of the whole road in a real window under Xvfb:
#   first frame   process start to the first picture of each program (the
#                 moment it was first sent to the window, logged by the
#                 preloaded present_log.so; median of 5 starts)
#   hand-over     one program's last picture to the next one's first
#                 (varto -> nimet -> peli -> loppu)
#   peak RSS      /usr/bin/time -v, each program from its start to its key wait
#   CPU           at each program's key wait over 10 s (/proc/PID/stat)
#   intro         1312 frames at 70 Hz (the probe's frames mode: the intro
#                 hands over one frame per refresh, as bench_varto shows its
#                 frame's work is far under a refresh)
# Usage: bench/bench_road.sh BUILD_DIR
source "$(dirname "$0")/../tests/e2e/window_lib.bash"

GAME=$BUILD/game
SHIM=$BUILD/bench/present_log.so
[[ -f $SHIM ]] || { echo "FAIL: $SHIM is not built" >&2; exit 1; }
mkdir "$WORK/game"
for file in varto nimet peli loppu lue; do ln -s "$GAME/$file" "$WORK/game/$file"; done
cp "$GAME/Logo.kuv" "$WORK/game/"
printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 5 \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 7 \r\n' \
  > "$WORK/game/tiedot.dat"
hz=$(getconf CLK_TCK)
start_xvfb 95

# start PROGRAM: in the game folder, with the present log; sets PID.
start() {
  printf ' 1 \r\n' > "$WORK/game/a.dat"
  rm -f "$WORK/presents.log"
  (cd "$WORK/game" && VARTOLA_PRESENT_LOG="$WORK/presents.log" LD_PRELOAD="$SHIM" \
    exec "./$1" >/dev/null 2>&1) &
  PID=$!
  STARTED+=("$PID")
}
stop() {  # stop NAME: closes the window of the running program
  find_window "Vartola 2000 - $1" 5 && "$CLOSE" "$WIN"
  wait_exit "$PID" 10
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== first frame (ms from process start, median of 5)"
for program in varto nimet peli loppu lue; do
  times=()
  for ((i = 0; i < 5; i++)); do
    t0=$(date +%s%N)
    start "$program"
    wait_line "$WORK/presents.log" . 5 || break
    times+=($((($(head -1 "$WORK/presents.log" | cut -d' ' -f1) - t0) / 1000000)))
    stop "$program"
  done
  echo "$program: $(printf '%s\n' "${times[@]}" | median) ms (of ${times[*]})"
done

echo "== hand-over (ms from the last picture of one program to the first of the next)"
gap() {  # gap FROM TO: in the present log
  awk -v from="/$1" -v to="/$2" '
    index($3, from) && $3 ~ from "$" { last = $1 }
    index($3, to) && $3 ~ to "$" && !first { first = $1 }
    END { if (last && first) printf "%.1f", (first - last) / 1e6; else print "?" }' "$WORK/presents.log"
}
start varto
find_window "Vartola 2000 - varto" && focus
xdotool key space
sleep 1.5
xdotool key a
find_window "Vartola 2000 - nimet" 10 && focus
sleep 0.5
xdotool type --delay 20 pekka
xdotool key --delay 20 Return Return Return space Return space Return space Return space
find_window "Vartola 2000 - peli" 10 && focus
sleep 0.5
xdotool key space
find_window "Vartola 2000 - loppu" 10
sleep 0.5
echo "varto -> nimet: $(gap varto nimet) ms; nimet -> peli: $(gap nimet peli) ms; peli -> loppu: $(gap peli loppu) ms"
stop loppu

echo "== peak memory and CPU at each key wait (10 s)"
key_wait() {  # key_wait NAME PID
  local t1 t2
  t1=$(awk '{ print $14 + $15 }' "/proc/$2/stat")
  sleep 10
  t2=$(awk '{ print $14 + $15 }' "/proc/$2/stat")
  awk -v t=$((t2 - t1)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz * 10 }'
}
measure() {  # measure PROGRAM KEYS...: the keys bring it to its key wait
  local program=$1 pid cpu
  shift
  printf ' 1 \r\n' > "$WORK/game/a.dat"
  (cd "$WORK/game" && exec /usr/bin/time -v -o "$WORK/time.txt" "./$program" >/dev/null 2>&1) &
  PID=$!
  STARTED+=("$PID")
  find_window "Vartola 2000 - $program" || return
  focus
  (($#)) && xdotool key --delay 50 "$@"
  sleep 2
  pid=$(pgrep -P "$PID")
  cpu=$(key_wait "$program" "$pid")
  "$CLOSE" "$WIN"
  wait_exit "$PID" 10
  echo "$program: CPU at the key wait $cpu % of a core; peak RSS $(awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time.txt") kB"
}
measure varto space    # the title's choice wait
measure nimet          # the typing loop
measure peli           # its key wait
measure loppu          # the standing notice
measure lue            # the manual

echo "== the intro's real duration: 1312 frames"
start_probe frames 1312 "$WORK/frames.log"
wait_line "$WORK/frames.log" '^seconds' 40
seconds=$(awk '/^seconds/ { print $2 }' "$WORK/frames.log")
echo "1312 frames in $seconds s (at exactly 70 Hz: 18.74 s)"
wait_exit "$PROBE_PID" 5
