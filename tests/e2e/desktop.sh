#!/bin/bash
# The window on a desktop: one window class ("vartola") and the game's icon
# for every program; the window's size and full screen handed to the next
# program of the game; and a display that is not there told in one line of
# our own, naming the command typed.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 78
# Full screen needs a window manager: openbox when it is installed.
FULL=0
if command -v openbox >/dev/null; then
  openbox >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && FULL=1 && break
    sleep 0.05
  done
fi
((FULL)) || echo "note: no window manager with full screen; its hand-over is not checked"

# The class and the icon.
start_probe pattern "$WORK/pattern.log"
wait_line "$WORK/pattern.log" '^ready' || finish
find_window window-probe || finish
[[ $(xprop -id "$WIN" WM_CLASS) == 'WM_CLASS(STRING) = "vartola", "vartola"' ]] ||
  fail "window class: $(xprop -id "$WIN" WM_CLASS)"
xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon (48 x 48)' ||
  fail "no 48x48 icon: $(xprop -id "$WIN" _NET_WM_ICON | head -2)"
"$CLOSE" "$WIN"
wait_exit "$PROBE_PID" 5

# The hand-over: the probe opens its window as it was handed and hands the
# same to the program it starts, which here logs what it got and opens a
# window of its own.
cat >"$WORK/NEXT" <<SCRIPT
#!/bin/sh
echo "\$VARTOLA_WINDOW_STATE" >"$WORK/handed"
exec "$PROBE" pattern "$WORK/next.log"
SCRIPT
chmod +x "$WORK/NEXT"
for state in "500x400|500 400" "500x400 full|1024 768"; do
  handed=${state%|*} size=${state#*|}
  [[ $handed == *full && $FULL == 0 ]] && continue
  rm -f "$WORK/handed" "$WORK/next.log"
  (cd "$WORK" && VARTOLA_WINDOW_STATE=$handed exec "$PROBE" chain "$WORK/chain.log" \
    >"$WORK/probe.out" 2>"$WORK/probe.err") &
  PROBE_PID=$!
  STARTED+=("$PROBE_PID")
  wait_line "$WORK/next.log" '^ready' || continue
  [[ $(cat "$WORK/handed") == "$handed" ]] || fail "handed '$(cat "$WORK/handed")', expected '$handed'"
  find_window window-probe || continue
  geometry=$(xdotool getwindowgeometry "$WIN" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  [[ $geometry == "$size" ]] || fail "handed '$handed', the next window is $geometry"
  "$CLOSE" "$WIN"
  wait_exit "$PROBE_PID" 5
done

# No display: one line of ours, no line of SDL's or its libraries', exit 255.
free=$((${DISPLAY#:} + 1))
while [[ -e /tmp/.X$free-lock || -e /tmp/.X11-unix/X$free ]]; do free=$((free + 1)); done
for case in "DISPLAY=:$free|window-probe: no display to open the window on: no X server answers at DISPLAY=:$free" \
  "-u DISPLAY|window-probe: no display to open the window on: DISPLAY is not set" \
  "DISPLAY=:$free VARTOLA_COMMAND=vartola|vartola: no display to open the window on: no X server answers at DISPLAY=:$free"; do
  env=${case%%|*} message=${case#*|}
  status=0
  # shellcheck disable=SC2086
  (cd "$WORK" && exec env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY $env "$PROBE" pattern \
    >"$WORK/nodisplay.out" 2>&1) || status=$?
  [[ $status == 255 ]] || fail "$env: exit status $status, expected 255"
  [[ $(cat "$WORK/nodisplay.out") == "$message" ]] || fail "$env: '$(cat "$WORK/nodisplay.out")'"
done

finish
