#!/bin/bash
# Figures of the real window, measured under Xvfb with public tools:
#   first frame   process start to the first picture in the window (the probe
#                 logs CLOCK_REALTIME right after it; median of 10 starts)
#   peak RSS      /usr/bin/time -v, a probe at a key wait and the manual viewer
#   CPU           at a key wait over 10 s, from /proc/PID/stat (utime+stime)
#                 and /proc/PID/schedstat (time on the processor, to the ns)
#   refresh rate  700 page copies onto the visible page
# The CPU figure of a loop that only sleeps 1 ms at a time is shown beside
# them: it is the least a key wait can cost on the machine.
# Usage: bench/bench_window.sh BUILD_DIR
source "$(dirname "$0")/../tests/e2e/window_lib.bash"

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

echo "== for comparison: a bare loop of 1 ms sleeps, the most a key wait may yield at a time"
perl -e 'select(undef, undef, undef, 0.001) while 1' &
FLOOR_PID=$!
STARTED+=("$FLOOR_PID")
key_wait "1 ms sleep loop" "$FLOOR_PID"
kill "$FLOOR_PID"
wait "$FLOOR_PID" 2>/dev/null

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
