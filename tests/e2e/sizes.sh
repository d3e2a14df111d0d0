#!/bin/bash
# The window's picture at other sizes: a graphics screen (the title) and the
# text screen (the manual) equal their headless snapshots at the opening size,
# after resizes to odd sizes (1001x777; 900x605, where the renderer's picture
# was a column narrower than the largest 4:3 area) and in full screen; and the window
# shows exactly the pixels that SDL's renderer showed (the older way, kept
# behind VARTOLA_PICTURE_PATH=renderer), at each of those sizes.
# Full screen needs a window manager: openbox when it is installed.
source "$(dirname "$0")/window_lib.bash"

GAME=$BUILD/game
for file in varto lue; do
  [[ -x $GAME/$file ]] || { echo "FAIL: $GAME/$file is not built" >&2; exit 1; }
done

# A 1x1 black title picture: with nothing to trace, the title screen does not
# depend on when F1 came.
mkdir "$WORK/headless" "$WORK/run"
for dir in headless run; do
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/$dir/Logo.kuv"
done
printf 'frames 12\nkey F1\npolls 2\nsnap title\nend\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" varto >/dev/null
printf 'polls 2\nsnap manual\nend\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" lue >/dev/null
for snap in title manual; do
  [[ -f $WORK/headless/$snap.png ]] || fail "the headless run made no $snap snapshot"
done

start_xvfb 73 1280x800x24
FULL=0
if command -v openbox >/dev/null; then
  openbox >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && FULL=1 && break
    sleep 0.05
  done
fi
((FULL)) || echo "note: no window manager with full screen; full screen not checked"

# at_sizes PROGRAM SNAPSHOT PATH KEYS...: starts the program (PATH: the
# picture path, "" or renderer), brings it to its screen with KEYS, compares
# it with the snapshot at each size and keeps the screenshots as PATH-SIZE.png.
at_sizes() {
  local program=$1 snap=$2 path=$3 pid label
  shift 3
  (cd "$WORK/run" && VARTOLA_PICTURE_PATH=$path exec "$GAME/$program" >/dev/null 2>"$WORK/err") &
  pid=$!
  STARTED+=("$pid")
  find_window "Vartola 2000 - $program" || return
  focus
  (($#)) && xdotool key "$@"
  label="$program${path:+ ($path)}"
  shows "$WORK/headless/$snap.png" "$label at the opening size" 10
  cp "$WORK/window.png" "$WORK/$program-$path-open.png"
  for geometry in "1001 777" "900 605"; do
    xdotool windowsize --sync "$WIN" $geometry
    shows "$WORK/headless/$snap.png" "$label at ${geometry/ /x}"
    [[ $(size "$WORK/window.png") == "$geometry" ]] || fail "$label: the window is not ${geometry/ /x}"
    cp "$WORK/window.png" "$WORK/$program-$path-${geometry/ /x}.png"
  done
  if ((FULL)); then
    focus
    xdotool key alt+Return
    sleep 0.3
    shows "$WORK/headless/$snap.png" "$label in full screen"
    [[ $(size "$WORK/window.png") == "1280 800" ]] ||
      fail "$label: full screen is $(size "$WORK/window.png"), not 1280x800"
    cp "$WORK/window.png" "$WORK/$program-$path-full.png"
    xdotool key alt+Return
    sleep 0.3
  fi
  "$CLOSE" "$WIN"
  wait_exit "$pid" 10
}

for path in "" renderer; do
  # F1 ends the intro; the title then stands.
  at_sizes varto title "$path" F1
  at_sizes lue manual "$path"
done

# Both ways give the window the same pixels.
compared=0
for shot in "$WORK"/*--*.png; do
  older=${shot/--/-renderer-}
  [[ -f $older ]] || { fail "no screenshot of the older way beside $(basename "$shot")"; continue; }
  differing=$(compare -metric AE "$shot" "$older" null: 2>&1)
  [[ $differing == 0 ]] || fail "$(basename "$shot"): $differing pixels differ from the renderer's"
  compared=$((compared + 1))
done
((compared == 6 + 2 * FULL)) || fail "$compared screenshots compared with the older way's"

finish
