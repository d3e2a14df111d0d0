#!/bin/bash
# Figures of the real window, measured under Xvfb with public tools:
#   first frame   process start to the first picture in the window (the probe
#                 logs CLOCK_REALTIME right after it; median of 10 starts)
#   peak RSS      /usr/bin/time -v, a probe at a key wait and the manual viewer
#   CPU           at a key wait over 10 s, from /proc/PID/stat (utime+stime)
#                 and /proc/PID/schedstat (time on the processor, to the ns)
#   refresh rate  700 page copies onto the visible page
#   intro         CPU of varto's intro at 70 Hz in the 960x720 window, drawn
#                 into the window's surface and through SDL's renderer (the
#                 older way, VARTOLA_PICTURE_PATH=renderer) in turn, 5 runs of
#                 10 s each: medians and the spread
#   refresh       one refresh of the picture against a memcpy of the window's
#                 bytes (bench_picture, Google Benchmark, in the window)
#   key waits     CPU at every key wait of the programs, 3 runs of 5 s each;
#                 with BEFORE_BUILD_DIR the same for that build in turn
# The CPU figures of loops that only sleep 1 ms, or 1/70 s, at a time are
# shown beside them: the least a busy key wait, or one that wakes at every
# refresh, can cost on the machine. Other work on the machine moves every
# figure: compare only figures of one run.
# Usage: bench/bench_window.sh BUILD_DIR [BEFORE_BUILD_DIR]
source "$(dirname "$0")/../tests/e2e/window_lib.bash"
BEFORE=${2:+$(cd "$2" && pwd)}

start_xvfb 81
hz=$(getconf CLK_TCK)

echo "== first frame (ms from process start), 10 starts"
firsts=()
for ((i = 0; i < 10; i++)); do
  rm -f "$WORK/first.log"
  t0=$(date +%s%N)
  start_probe pattern "$WORK/first.log"
  wait_line "$WORK/first.log" '^ready' || break
  first=$(awk '/^first/ { print $2 }' "$WORK/first.log")
  ready=$(awk '/^ready/ { print $2 }' "$WORK/first.log")
  firsts+=("$(((first - t0) / 1000000)) $(((ready - t0) / 1000000))")
  kill "$PROBE_PID"
  wait_exit "$PROBE_PID" 5
done
printf '%s\n' "${firsts[@]}" | sort -n | awk '
  { f[NR] = $1; r[NR] = $2 }
  END { m = int((NR + 1) / 2); printf "first picture: median %d ms (min %d, max %d); test pattern (one refresh later): median %d ms\n", f[m], f[1], f[NR], r[m] }'

# key_wait NAME PID: CPU over 10 s of a process waiting for a key.
key_wait() {
  local name=$1 pid=$2 t1 t2 s1 s2
  sleep 1
  t1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  s1=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  sleep 10
  t2=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  s2=$(cut -d' ' -f1 "/proc/$pid/schedstat")
  echo "$name: CPU at a key wait over 10 s: $(awk -v t=$((t2 - t1)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz * 10 }') % (stat), $(awk -v s=$((s2 - s1)) 'BEGIN { printf "%.2f", s / 1e9 * 10 }') % (schedstat); threads: $(awk '/^Threads/ { print $2 }' "/proc/$pid/status")"
}

echo "== for comparison: bare loops of 1 ms and 1/70 s sleeps"
for pause in 0.001 0.0142857; do
  perl -e "select(undef, undef, undef, $pause) while 1" &
  FLOOR_PID=$!
  STARTED+=("$FLOOR_PID")
  key_wait "$pause s sleep loop" "$FLOOR_PID"
  kill "$FLOOR_PID"
  wait "$FLOOR_PID" 2>/dev/null
done

echo "== key wait and memory: the probe (graphics)"
/usr/bin/time -v -o "$WORK/time.txt" "$PROBE" pattern "$WORK/wait.log" &
TIME_PID=$!
STARTED+=("$TIME_PID")
wait_line "$WORK/wait.log" '^ready'
key_wait probe "$(pgrep -P "$TIME_PID")"
find_window window-probe && focus && xdotool type q
wait_exit "$TIME_PID" 10
echo "probe: peak RSS $(awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time.txt") kB"

if [[ -x $BUILD/game/lue ]]; then
  echo "== key wait and memory: lue (text mode)"
  (cd "$WORK" && exec /usr/bin/time -v -o "$WORK/time.txt" "$BUILD/game/lue" >/dev/null) &
  TIME_PID=$!
  STARTED+=("$TIME_PID")
  find_window 'Vartola 2000 - lue'
  key_wait lue "$(pgrep -P "$TIME_PID")"
  focus && xdotool key Escape
  wait_exit "$TIME_PID" 10
  echo "lue: peak RSS $(awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time.txt") kB"
fi

echo "== refresh rate: 700 frames"
start_probe frames 700 "$WORK/frames.log"
wait_line "$WORK/frames.log" '^seconds' 30
seconds=$(awk '/^seconds/ { print $2 }' "$WORK/frames.log")
echo "700 frames in $seconds s: $(awk -v s="$seconds" 'BEGIN { printf "%.2f", 700 / s }') frames a second"
wait_exit "$PROBE_PID" 5

# cpu_of PID SECONDS: % of a core that a process used over SECONDS, from
# /proc/PID/schedstat (time on the processor, to the ns).
cpu_of() {
  local s1 s2
  s1=$(cut -d' ' -f1 "/proc/$1/schedstat")
  sleep "$2"
  s2=$(cut -d' ' -f1 "/proc/$1/schedstat")
  awk -v s=$((s2 - s1)) -v t="$2" 'BEGIN { printf "%.2f", s / 1e7 / t }'
}
# stats VALUES...: "median M (min A, max B)".
stats() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { printf "median %.2f (min %.2f, max %.2f, %d runs)", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
# game_run GAME_DIR PROGRAM [ENV...]: starts a program of GAME_DIR in a fresh
# game folder; GAME_PID is set.
game_run() {
  local game=$1 program=$2
  shift 2
  rm -rf "$WORK/game"
  mkdir "$WORK/game"
  for file in varto nimet peli loppu lue; do ln -s "$game/$file" "$WORK/game/$file"; done
  cp "$game/Logo.kuv" "$WORK/game/"
  printf ' 1 \r\n' > "$WORK/game/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 5 \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 7 \r\n' \
    > "$WORK/game/tiedot.dat"
  (cd "$WORK/game" && exec env "$@" "./$program" >/dev/null 2>&1) &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}
game_stop() {
  kill "$GAME_PID" 2>/dev/null
  wait_exit "$GAME_PID" 10
}

if [[ -x $BUILD/game/varto ]]; then
  echo "== the intro at 70 Hz in the window: CPU from 1 s to 11 s, the two ways in turn"
  new=() old=() ww=
  for ((i = 0; i < 5; i++)); do
    for way in surface renderer; do
      if [[ $way == renderer ]]; then
        game_run "$BUILD/game" varto VARTOLA_PICTURE_PATH=renderer
      else
        game_run "$BUILD/game" varto
      fi
      find_window "Vartola 2000 - varto" || break
      sleep 1
      [[ -n ${ww:-} ]] || read -r ww wh < <(xwininfo -id "$WIN" |
        awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
      [[ $way == renderer ]] && old+=("$(cpu_of "$GAME_PID" 10)") || new+=("$(cpu_of "$GAME_PID" 10)")
      game_stop
    done
  done
  echo "window ${ww:-?}x${wh:-?}"
  echo "intro, drawn into the window's surface: $(stats "${new[@]}") % of a core"
  echo "intro, through SDL's renderer:          $(stats "${old[@]}") % of a core"
fi

if [[ -x $BUILD/bench/bench_picture ]]; then
  echo "== one refresh in the 960x720 window against a memcpy of its bytes"
  "$BUILD/bench/bench_picture" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '^(BM_|Benchmark|-)'
fi

# at_wait GAME_DIR PROGRAM KEYS...: CPU at the program's wait, 5 s, after the
# keys and 2 s.
at_wait() {
  local game=$1 program=$2
  shift 2
  game_run "$game" "$program"
  find_window "Vartola 2000 - $program" || return
  focus
  (($#)) && xdotool key --delay 50 "$@"
  sleep 2
  cpu_of "$GAME_PID" 5
  game_stop
}
if [[ -x $BUILD/game/varto ]]; then
  echo "== CPU at every key wait (% of a core, 5 s after the keys and 2 s)"
  waits=(
    "title|varto|F1"
    "set-up typing|nimet|"
    "set-up country choice|nimet|m a t t i Return"
    "end screen standing|loppu|"
    "manual viewer|lue|"
    "game's wait|peli|"
  )
  for entry in "${waits[@]}"; do
    IFS='|' read -r name program keys <<<"$entry"
    for build in "$BUILD" ${BEFORE:+"$BEFORE"}; do
      runs=()
      for ((i = 0; i < 3; i++)); do
        # shellcheck disable=SC2086
        runs+=("$(sleep 0.5; at_wait "$build/game" "$program" $keys)")
      done
      label=$name
      [[ $build == "$BEFORE" ]] && label="$name (before)"
      printf '%-36s %s\n' "$label:" "$(stats "${runs[@]}")"
    done
  done
fi
