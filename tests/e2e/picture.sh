#!/bin/bash
# The window's picture: 4:3 in any window shape, nearest-neighbour scaling of
# the 320x200 page, the DAC's colours (a change shows at once, with no new
# frame), the text screen at 4:3 too, Alt+Enter to full screen and back.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 72 1280x800x24
start_probe pattern "$WORK/picture.log"
wait_line "$WORK/picture.log" '^ready' || finish
find_window window-probe || finish
sleep 0.2
shot "$WORK/open.png"

read -r w h < <(size "$WORK/open.png")
((w >= 960 && h >= 720)) || fail "the window opened at ${w}x${h}, smaller than 3x"
is_4_3 "$w" "$h" || fail "the window opened at ${w}x${h}, not 4:3"

# The probe's bars: colour c at x 20c..20c+19 shows DAC entry e (c, or 16+c-8
# from 8 up) holding red 4c, green 63-4c, blue (3e mod 64).
bar_colour() {
  local c=$1 e=$1
  ((c >= 8)) && e=$((16 + c - 8))
  echo "$(dac8 $((4 * c))) $(dac8 $((63 - 4 * c))) $(dac8 $((3 * e % 64)))"
}
check_bars() {  # check_bars PNG LABEL [COLOUR R G B]
  local png=$1 label=$2 c want got
  read -r pw ph px py < <(picture_box "$png")
  for ((c = 0; c < 16; c++)); do
    want=$(bar_colour $c)
    [[ $# -gt 2 && $c == "$3" ]] && want="$4 $5 $6"
    # The middle of the bar, and one pixel in from each of its edges.
    for x in $(((20 * c + 10) * pw / 320)) $(((20 * c) * pw / 320 + 1)) $(((20 * c + 20) * pw / 320 - 2)); do
      got=$(pixel "$png" $((px + x)) $((py + ph / 2)))
      [[ $got == "$want" ]] || fail "$label: colour $c at x $x shows ($got), expected ($want)"
    done
  done
}
check_bars "$WORK/open.png" "opened"

# A DAC change shows at the next refresh without a new frame.
focus
xdotool type c
wait_line "$WORK/picture.log" '^dac-changed$' 5
sleep 0.2
shot "$WORK/dac.png"
grey=$(dac8 30)
check_bars "$WORK/dac.png" "after the DAC change" 5 "$grey" "$grey" "$grey"

# A window of another shape shows the picture letterboxed at 4:3.
for geometry in "1000 600" "600 700"; do
  xdotool windowsize --sync "$WIN" $geometry
  sleep 0.3
  shot "$WORK/resized.png"
  read -r w h < <(size "$WORK/resized.png")
  read -r pw ph px py < <(picture_box "$WORK/resized.png")
  [[ "$w $h" == "$geometry" ]] || fail "the window is ${w}x${h} after resizing to $geometry"
  is_4_3 "$pw" "$ph" || fail "in a ${w}x${h} window the picture is ${pw}x${ph}, not 4:3"
  ((pw == w || ph == h)) || fail "in a ${w}x${h} window the picture (${pw}x${ph}) does not fill it"
  check_bars "$WORK/resized.png" "in a ${w}x${h} window" 5 "$grey" "$grey" "$grey"
done

# Alt+Enter: full screen (the picture 4:3 in the middle of the 1280x800 screen)
# and back. Full screen is the window manager's work; Xvfb alone has none.
xdotool windowsize --sync "$WIN" 960 720
sleep 0.2
focus
if xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; then
  xdotool key alt+Return
  sleep 0.5
  shot "$WORK/full.png"
  read -r w h < <(size "$WORK/full.png")
  read -r pw ph px py < <(picture_box "$WORK/full.png")
  [[ "$w $h" == "1280 800" ]] || fail "full screen: the window is ${w}x${h}, expected 1280x800"
  is_4_3 "$pw" "$ph" || fail "full screen: the picture is ${pw}x${ph}, not 4:3"
  ((ph == 800)) || fail "full screen: the picture is ${pw}x${ph}, not the screen's height"
  xdotool key alt+Return
  sleep 0.5
  shot "$WORK/back.png"
  read -r w h < <(size "$WORK/back.png")
  [[ "$w $h" != "1280 800" ]] || fail "a second Alt+Enter did not leave full screen"
else
  echo "note: no window manager with full screen; Alt+Enter only checked not to be a key"
  xdotool key alt+Return
  sleep 0.3
  xdotool key alt+Return
fi
# Alt+Enter is the window's own; the program saw no key.
xdotool type q
wait_exit "$PROBE_PID" 10
grep -q '^key 13$' "$WORK/picture.log" && fail "Alt+Enter reached the program as Enter"

# The text screen: 80x25 cells at 4:3 as well.
start_probe text "$WORK/text.log"
wait_line "$WORK/text.log" '^ready' || finish
find_window window-probe || finish
xdotool windowsize --sync "$WIN" 1000 600
sleep 0.3
shot "$WORK/text.png"
read -r pw ph px py < <(picture_box "$WORK/text.png")
is_4_3 "$pw" "$ph" || fail "the text screen is shown at ${pw}x${ph}, not 4:3"
got=$(pixel "$WORK/text.png" $((px + pw / 2)) $((py + ph - 3)))
[[ $got == "0 0 170" ]] || fail "the text screen's background shows ($got), expected blue (0 0 170)"
# Attribute bit 7 blinks: the block at row 12, columns 40-41 comes and goes
# (every 16 refreshes, about 0.23 s), the text of row 1 stays.
bx=$((px + (39 * 9 + 9) * pw / 720)) by=$((py + (11 * 16 + 8) * ph / 400))
blink_on=0 blink_off=0
for ((i = 0; i < 12; i++)); do
  shot "$WORK/blink.png"
  case $(pixel "$WORK/blink.png" "$bx" "$by") in
    "255 255 255") blink_on=1 ;;
    "0 0 170") blink_off=1 ;;
    *) fail "the blinking block shows ($(pixel "$WORK/blink.png" "$bx" "$by"))" ;;
  esac
  convert "$WORK/blink.png" -crop "$((pw / 5))x$((ph / 25))+$px+$py" -format '%c' histogram:info: |
    grep -q '(255,255,255)' || fail "row 1's text is not shown in screenshot $i"
  sleep 0.09
done
((blink_on && blink_off)) || fail "the block did not blink (seen on: $blink_on, off: $blink_off)"
focus
xdotool type q
wait_exit "$PROBE_PID" 10

finish
