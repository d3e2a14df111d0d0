#!/bin/bash
# Page discipline: the probe composes each frame on a hidden page, a row at a
# time with key polls in between, in colours 9 and 12 by turns, and shows it by
# a page copy. The window must only ever show whole frames: one colour.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 73
start_probe pages "$WORK/pages.log"
wait_line "$WORK/pages.log" '^ready' || finish
find_window window-probe || finish

blue="$(dac8 21) $(dac8 21) $(dac8 63)"  # colour 9
red="$(dac8 63) $(dac8 21) $(dac8 21)"   # colour 12
seen_blue=0 seen_red=0
for ((i = 0; i < 20; i++)); do
  shot "$WORK/frame.png"
  colours=$(convert "$WORK/frame.png" -format '%k' info:)
  if [[ $colours != 1 ]]; then
    fail "screenshot $i shows $colours colours, not one whole frame"
    continue
  fi
  case $(pixel "$WORK/frame.png" 10 10) in
    "$blue") seen_blue=1 ;;
    "$red") seen_red=1 ;;
    *) fail "screenshot $i shows ($(pixel "$WORK/frame.png" 10 10)), neither frame colour" ;;
  esac
  sleep "0.0$((37 + i % 3 * 11))"  # uneven, so that the shots cannot keep step with the frames
done
((seen_blue && seen_red)) || fail "the frames did not change (blue seen: $seen_blue, red: $seen_red)"

focus
xdotool type q
wait_exit "$PROBE_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "exit code ${EXIT_CODE:-none}, expected 0"
frames=$(awk '/^frames/ { print $2 }' "$WORK/pages.log")
((${frames:-0} > 10)) || fail "only ${frames:-no} frames were drawn"

finish
