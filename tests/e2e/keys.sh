#!/bin/bash
# Keys typed into the window reach the program as the PC gave them: characters
# from text input in code page 437, Enter, Backspace, Esc and Tab as codes, the
# other keys as a zero byte and the scan code; key repeat; a 15-key queue.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 71
setxkbmap fi 2>/dev/null || echo "note: setxkbmap fi failed; Ä is sent by keysym"
start_probe pattern "$WORK/keys.log"
wait_line "$WORK/keys.log" '^ready' || finish
find_window window-probe || finish
focus

expect=()
send() {  # send EXPECTED-LINE XDOTOOL-ARGS...
  expect+=("$1")
  shift
  xdotool "$@"
}
send "key 97" type a
send "key 65" type A
send "key 132" type ä
send "key 148" type ö
send "key 142" key shift+adiaeresis
send "key 153" key shift+odiaeresis
send "key 32" key space
send "key 49" type 1
send "key 13" key Return
send "key 13" key KP_Enter
send "key 8" key BackSpace
send "key 27" key Escape
send "key 9" key Tab
for f in 1 2 3 4 5 6 7 8 9 10; do send "key 0 $((58 + f))" key "F$f"; done
send "key 0 133" key F11
send "key 0 134" key F12
send "key 0 72" key Up
send "key 0 80" key Down
send "key 0 75" key Left
send "key 0 77" key Right
send "key 0 71" key Home
send "key 0 79" key End
send "key 0 73" key Prior
send "key 0 81" key Next
send "key 0 82" key Insert
send "key 0 83" key Delete
xdotool type z
wait_line "$WORK/keys.log" '^key 122$' 5
got=$(grep '^key' "$WORK/keys.log" | sed '$d')
want=$(printf '%s\n' "${expect[@]}")
if [[ $got != "$want" ]]; then
  fail "keys differ (expected, got):"
  diff <(echo "$want") <(echo "$got") >&2
fi

# Key repeat: a held key keeps coming.
before=$(grep -c '^key 0 77$' "$WORK/keys.log")
xdotool keydown Right
sleep 1.5
xdotool keyup Right
xdotool type z
sleep 0.3
after=$(grep -c '^key 0 77$' "$WORK/keys.log")
(( after - before >= 5 )) || fail "a held Right arrow gave $((after - before)) keys in 1.5 s"

# While the program does not poll, keys wait; the queue keeps 15 of them.
xdotool type p
wait_line "$WORK/keys.log" '^pausing$' 5
xdotool type --delay 20 abcdefghijklmnopqrst
wait_line "$WORK/keys.log" '^paused$' 5
xdotool type q
wait_exit "$PROBE_PID" 10
after_pause=$(sed -n '/^paused$/,$p' "$WORK/keys.log" | grep '^key' | tr '\n' ' ')
want_pause=""
for c in a b c d e f g h i j k l m n o q; do want_pause+="key $(printf '%d' "'$c") "; done
[[ $after_pause == "$want_pause" ]] ||
  fail "after the pause: expected the first 15 keys, then q; got: $after_pause"
[[ ${EXIT_CODE:-x} == 0 ]] || fail "exit code ${EXIT_CODE:-none}, expected 0"

finish
