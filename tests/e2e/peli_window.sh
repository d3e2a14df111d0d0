#!/bin/bash
# The game in a real window: the first player card is the headless one but
# for the wind (drawn from the clock), F8's corner counts 70 frames a second
# as the headless run with its set clock does, F1's information screen is exactly
# the headless one, a throw made with Space three times ends in a result,
# F4 switches the advertisements off, and ESC saves that and goes on to the
# end program.
source "$(dirname "$0")/window_lib.bash"

PELI=$BUILD/game/peli
[[ -x $PELI ]] || { echo "FAIL: $PELI is not built" >&2; exit 1; }
PLAYERS='"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n'
for dir in headless info run; do
  mkdir "$WORK/$dir"
  printf ' 1 \r\n' >"$WORK/$dir/a.dat"
  printf "$PLAYERS" >"$WORK/$dir/tiedot.dat"
done
printf 'frames 2\nsnap card\nend\n' >"$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" peli >/dev/null
printf 'frames 2\nkey F1\npolls 3\nsnap information\nend\n' >"$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/info" --keys "$WORK/keys" peli >/dev/null
mkdir "$WORK/fps"
cp "$WORK/run/a.dat" "$WORK/run/tiedot.dat" "$WORK/fps/"
printf 'frames 2\nkey F8\nframes 150\nsnap fps\nend\n' >"$WORK/keys"
"$BUILD/vartola-run" --clock 36000 --dir "$WORK/fps" --keys "$WORK/keys" peli >/dev/null
printf '#!/bin/sh\n' >"$WORK/run/loppu.exe" && chmod +x "$WORK/run/loppu.exe"
# corner PICTURE: the frame rate's corner of a picture at the screen's 320x200.
corner() { convert "$1" -sample '320x200!' -crop 24x9+296+0 +repage "$2"; }

# differs SNAPSHOT MAX: the window's picture differs from it in at most MAX pixels.
differs_at_most() {
  shot "$WORK/window.png"
  "$BUILD/compare-shot" "$WORK/window.png" "$1" --max-differing "$2" >"$WORK/compare.out"
}

start_xvfb 87
(cd "$WORK/run" && exec "$PELI" >"$WORK/peli.out" 2>"$WORK/peli.err") &
PID=$!
STARTED+=("$PID")
find_window "Vartola 2000 - peli" || finish
# The wind meter's bar and value: a few hundred pixels at most.
ok=0
for ((i = 0; i < 25; i++)); do
  differs_at_most "$WORK/headless/card.png" 600 && { ok=1; break; }
  sleep 0.1
done
((ok)) || fail "the player card: $(cat "$WORK/compare.out")"

focus
xdotool key F8
sleep 1.5
shot "$WORK/window.png"
corner "$WORK/window.png" "$WORK/window-corner.png"
corner "$WORK/fps/fps.png" "$WORK/headless-corner.png"
[[ $(identify -format %k "$WORK/headless-corner.png") -ge 2 ]] || fail "no counter in the headless corner"
[[ $(compare -metric AE "$WORK/window-corner.png" "$WORK/headless-corner.png" null: 2>&1) == 0 ]] ||
  fail "the frame rate's corner is not the headless one (70)"
xdotool key F8
xdotool key F1
shows "$WORK/info/information.png" "the information screen"
xdotool key space F4
sleep 0.3
xdotool key space  # the run-up
sleep 4.2
xdotool key space  # the arc
sleep 0.6
xdotool key space  # the throw
sleep 1
differs_at_most "$WORK/headless/card.png" 600 && fail "the flight looks like the player card"
sleep 5.5  # the flight and the result's 3 s at most: the next thrower's card
xdotool key Escape
wait_exit "$PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "peli and the end program ended with ${EXIT_CODE:-no} exit code"
[[ $(cat "$WORK/run/asetus.dat") == $' 2 \r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r' ]] ||
  fail "asetus.dat after F4 and ESC: $(od -c "$WORK/run/asetus.dat")"
[[ -e $WORK/run/lista.dat ]] && fail "an unfinished competition wrote the top list"
finish
