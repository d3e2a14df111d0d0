#!/bin/bash
# How a program in the window ends: the window closed, SIGINT or SIGTERM (exit
# code 0, or 255 during the error report's key wait), the error report
# (stderr, the text screen, a key from the window, exit code 255), a hand-over to the next program (a new process in a new
# window), and the text a program leaves on its text screen, which goes to the
# terminal.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 74

# Closing the window, as a window manager's close button does.
start_probe pattern "$WORK/close.log"
wait_line "$WORK/close.log" '^ready' || finish
find_window window-probe || finish
"$CLOSE" "$WIN" || fail "window-close could not send the close request"
wait_exit "$PROBE_PID" 5
[[ ${EXIT_CODE:-x} == 0 ]] || fail "closing the window: exit code ${EXIT_CODE:-none}, expected 0"

# The signals, during a key wait and during an animation.
for case in "TERM pattern" "INT pattern" "TERM pages" "INT pages"; do
  read -r signal mode <<<"$case"
  rm -f "$WORK/signal.log"
  start_probe "$mode" "$WORK/signal.log"
  wait_line "$WORK/signal.log" '^ready' || continue
  kill -"$signal" "$PROBE_PID"
  wait_exit "$PROBE_PID" 5
  [[ ${EXIT_CODE:-x} == 0 ]] || fail "SIG$signal in $mode: exit code ${EXIT_CODE:-none}, expected 0"
done

# The error report: on stderr, and on the text screen until a key.
start_probe error "$WORK/error.log"
find_window window-probe || finish
wait_line "$WORK/probe.err" 'Hit any key to return to system' 5
report=$(tr -d '\r' <"$WORK/probe.err")
[[ $report == *"Illegal function call in module PROBE    at address "[0-9A-F][0-9A-F][0-9A-F][0-9A-F]:[0-9A-F][0-9A-F][0-9A-F][0-9A-F]* ]] ||
  fail "stderr holds no error report: $report"
sleep 0.3
shot "$WORK/error.png"
convert "$WORK/error.png" -format '%c' histogram:info: | grep -q '(170,170,170)' ||
  fail "the window does not show the report's light grey text"
kill -0 "$PROBE_PID" 2>/dev/null || fail "the report did not wait for a key"
# The report drops keys that come during its short pause, then waits.
sleep 0.3
focus
xdotool key x
wait_exit "$PROBE_PID" 5
[[ ${EXIT_CODE:-x} == 255 ]] || fail "after the error report: exit code ${EXIT_CODE:-none}, expected 255"
[[ -s $WORK/probe.out ]] && fail "the error report was written to stdout as well: $(cat "$WORK/probe.out")"

# Closed or stopped during the report's key wait, the program has still failed.
for how in close TERM INT; do
  start_probe error "$WORK/error.log"
  find_window window-probe || continue
  wait_line "$WORK/probe.err" 'Hit any key to return to system' 5
  if [[ $how == close ]]; then
    "$CLOSE" "$WIN" || fail "window-close could not send the close request"
  else
    kill -"$how" "$PROBE_PID"
  fi
  wait_exit "$PROBE_PID" 5
  [[ ${EXIT_CODE:-x} == 255 ]] || fail "$how in the error report: exit code ${EXIT_CODE:-none}, expected 255"
done

# A program that ends on a text screen leaves its text in the terminal: here
# the start reminder, taken as the real programs take it.
start_probe
wait_exit "$PROBE_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "the reminder: exit code ${EXIT_CODE:-none}, expected 0"
[[ $(cat "$WORK/probe.out") == "Käynnistä peli kirjoittamalla Varto!" ]] ||
  fail "the terminal got '$(cat "$WORK/probe.out")' for the reminder"

# A hand-over: "next.exe" is found as NEXT without regard to case and started
# in place of the probe, with no arguments (so it shows the reminder), in a new
# window after the old one has closed.
cp "$PROBE" "$WORK/NEXT"
start_probe chain "$WORK/chain.log"
wait_exit "$PROBE_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "the chain: exit code ${EXIT_CODE:-none}, expected 0"
[[ $(cat "$WORK/probe.out") == "Käynnistä peli kirjoittamalla Varto!" ]] ||
  fail "the chained program did not run: stdout '$(cat "$WORK/probe.out")', stderr '$(cat "$WORK/probe.err")'"

# A hand-over to a program that is not there fails while the caller still runs.
rm "$WORK/NEXT"
start_probe chain "$WORK/chain.log"
wait_line "$WORK/probe.err" 'File not found' 5
sleep 0.5
find_window window-probe 5 && focus && xdotool key x
wait_exit "$PROBE_PID" 5
[[ ${EXIT_CODE:-x} == 255 ]] || fail "a missing next program: exit code ${EXIT_CODE:-none}, expected 255"

# One that this machine cannot run (an old DOS program) is refused the same
# way, with the window still there, before the probe has closed anything.
printf 'MZ\x90\0\3\0\0\0\4\0' >"$WORK/NEXT"
chmod +x "$WORK/NEXT"
start_probe chain "$WORK/chain.log"
wait_line "$WORK/probe.err" 'Bad file mode' 5
sleep 0.5
find_window window-probe 5 && focus && xdotool key x
wait_exit "$PROBE_PID" 5
[[ ${EXIT_CODE:-x} == 255 ]] || fail "a DOS next program: exit code ${EXIT_CODE:-none}, expected 255"
grep -q 'cannot start' "$WORK/probe.err" && fail "the window build tried to start the DOS program"

finish
