#!/bin/bash
# Figures of the whole road in a real window under Xvfb:
#   first frame   process start to the first picture of each program (the
#                 moment it was first sent to the window, logged by the
#                 preloaded present_log.so; median of 5 starts)
#   hand-over     one program's last picture to the next one's first
#                 (varto -> nimet -> peli -> loppu)
#   peak RSS      /usr/bin/time -v, each program from its start to its key
#                 wait; the game over a throw, and over a whole competition
#   CPU           at each program's key wait, REPEATS runs (3 unless told) of
#                 5 s each, median and spread (/proc/PID/schedstat, the time
#                 on the processor to the ns); the game at its player card,
#                 while a throw plays (Space, the run-up, the arc at 4.0 s,
#                 the release 0.6 s later, the flight: 9 s from the first
#                 Space), and at its results and top list after a whole
#                 competition of five computer players (WHOLE=0 leaves it out)
#   intro         1312 frames at 70 Hz (the probe's frames mode: the intro
#                 hands over one frame per refresh, as bench_varto shows its
#                 frame's work is far under a refresh)
# Other work on the machine moves every figure: compare only figures of one
# run, and read the spread.
# Usage: [REPEATS=N] [WHOLE=0] bench/bench_road.sh BUILD_DIR
source "$(dirname "$0")/../tests/e2e/window_lib.bash"
REPEATS=${REPEATS:-3}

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
xdotool key Escape  # ends the competition
find_window "Vartola 2000 - loppu" 10
sleep 0.5
echo "varto -> nimet: $(gap varto nimet) ms; nimet -> peli: $(gap nimet peli) ms; peli -> loppu: $(gap peli loppu) ms"
stop loppu

echo "== peak memory and CPU at each key wait ($REPEATS runs of 5 s: median, min-max, % of a core)"
on_cpu() { cut -d' ' -f1 "/proc/$1/schedstat"; }  # ns on the processor
# cpu_over PID SECONDS: % of a core over that time.
cpu_over() {
  local s1 s2
  s1=$(on_cpu "$1")
  sleep "$2"
  s2=$(on_cpu "$1")
  awk -v s=$((s2 - s1)) -v t="$2" 'BEGIN { printf "%.2f", s / 1e9 / t * 100 }'
}
# spread VALUES...: "median (min-max)"
spread() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
peak_rss() { awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time.txt"; }
# run_timed PROGRAM: in the game folder under /usr/bin/time; sets PID (time's)
# and CHILD (the program's).
run_timed() {
  printf ' 1 \r\n' > "$WORK/game/a.dat"
  (cd "$WORK/game" && exec /usr/bin/time -v -o "$WORK/time.txt" "./$1" >/dev/null 2>&1) &
  PID=$!
  STARTED+=("$PID")
  find_window "Vartola 2000 - $1" || return 1
  CHILD=$(pgrep -P "$PID")
}
close_timed() {
  "$CLOSE" "$WIN"
  wait_exit "$PID" 10
}
measure() {  # measure PROGRAM KEYS...: the keys bring it to its key wait
  local program=$1 cpus=() i
  shift
  run_timed "$program" || return
  focus
  (($#)) && xdotool key --delay 50 "$@"
  sleep 2
  for ((i = 0; i < REPEATS; i++)); do cpus+=("$(cpu_over "$CHILD" 5)"); done
  close_timed
  echo "$program: CPU at the key wait $(spread "${cpus[@]}") %; peak RSS $(peak_rss) kB"
}
measure varto space    # the title's choice wait
measure nimet          # the typing loop
measure peli           # the player card, whose clock and wind meter move
measure loppu          # the standing notice
measure lue            # the manual

echo "== the game: CPU while a throw plays (9 s, $REPEATS throws: median, min-max)"
cpus=() rss=()
for ((r = 0; r < REPEATS; r++)); do
  rm -f "$WORK/game/lista.dat"
  run_timed peli || break
  focus
  sleep 1
  s1=$(on_cpu "$CHILD")
  xdotool key space  # the run-up
  sleep 4.0
  xdotool key space  # the arc
  sleep 0.6
  xdotool key space  # the release; the flight
  sleep 4.4
  s2=$(on_cpu "$CHILD")
  cpus+=("$(awk -v s=$((s2 - s1)) 'BEGIN { printf "%.2f", s / 1e9 / 9 * 100 }')")
  close_timed
  rss+=("$(peak_rss)")
done
echo "peli: CPU in a throw $(spread "${cpus[@]}") % of a core; peak RSS $(spread "${rss[@]}") kB"

if [[ ${WHOLE:-1} != 0 ]]; then
  echo "== the game: a whole competition of five computer players, then its waits"
  cp "$WORK/game/tiedot.dat" "$WORK/tiedot.human"
  printf '"CPU"\r\n 3 \r\n"CPU"\r\n 5 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 7 \r\n' \
    > "$WORK/game/tiedot.dat"
  rm -f "$WORK/game/lista.dat"
  t0=$(date +%s)
  run_timed peli
  # The files are written when the competition ends, before the results show.
  for ((i = 0; i < 600; i++)); do
    [[ -e $WORK/game/lista.dat ]] && break
    sleep 0.5
  done
  echo "competition of 15 computer throws: $(($(date +%s) - t0)) s"
  sleep 2
  cpus=()
  for ((i = 0; i < REPEATS; i++)); do cpus+=("$(cpu_over "$CHILD" 5)"); done
  echo "peli: CPU at the results $(spread "${cpus[@]}") %"
  focus
  xdotool key space
  sleep 2
  cpus=()
  for ((i = 0; i < REPEATS; i++)); do cpus+=("$(cpu_over "$CHILD" 5)"); done
  echo "peli: CPU at the top list $(spread "${cpus[@]}") %"
  close_timed
  echo "peli: peak RSS over the whole competition $(peak_rss) kB"
  cp "$WORK/tiedot.human" "$WORK/game/tiedot.dat"
fi

echo "== the intro's real duration: 1312 frames"
start_probe frames 1312 "$WORK/frames.log"
wait_line "$WORK/frames.log" '^seconds' 40
seconds=$(awk '/^seconds/ { print $2 }' "$WORK/frames.log")
echo "1312 frames in $seconds s (at exactly 70 Hz: 18.74 s)"
wait_exit "$PROBE_PID" 5
