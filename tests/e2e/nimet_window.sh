#!/bin/bash
# The player set-up in a real window: the first picture is the one the
# headless run shows, five players typed with xdotool give the expected
# "tiedot.dat", and the game program takes over and shows its information
# screen on F1 as its headless run does.
source "$(dirname "$0")/window_lib.bash"

NIMET=$BUILD/game/nimet
PELI=$BUILD/game/peli
for program in "$NIMET" "$PELI"; do
  [[ -x $program ]] || { echo "FAIL: $program is not built" >&2; exit 1; }
done

mkdir "$WORK/headless" "$WORK/run"
printf ' 1 \r\n' > "$WORK/headless/a.dat"
# After the first picture every pass shows player 1's row as a green strip.
printf 'frames 3\nsnap first\nend\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" nimet >/dev/null
[[ -f $WORK/headless/first.png ]] || fail "the headless run took no snapshot"

start_xvfb 85
printf ' 1 \r\n' > "$WORK/run/a.dat"
# "PELI.EXE" is found as the game folder's peli.
cp "$PELI" "$WORK/run/peli"
(cd "$WORK/run" && exec "$NIMET" >"$WORK/nimet.out" 2>"$WORK/nimet.err") &
NIMET_PID=$!
STARTED+=("$NIMET_PID")
find_window "Vartola 2000 - nimet" || finish
shows "$WORK/headless/first.png" "at start"

focus
xdotool type --delay 30 matti
xdotool key --delay 30 Return Left Left Left Left Return
xdotool key --delay 30 Return space Return space
xdotool type --delay 30 liisa
xdotool key --delay 30 Return Right Return Return space

# nimet becomes peli in the same process, in a window of its own.
find_window "Vartola 2000 - peli" 10 || finish
kill -0 "$NIMET_PID" 2>/dev/null || fail "the game program is not running"
perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n"CPU"\r\n ([0-9]|10) \r\n"CPU"\r\n ([0-9]|10) \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n ([0-9]|10) \r\n\z/ ? 0 : 1)' \
  "$WORK/run/tiedot.dat" || fail "tiedot.dat: $(od -c "$WORK/run/tiedot.dat" 2>&1)"
[[ $(od -An -tx1 "$WORK/run/a.dat" | tr -d ' \n') == 2031200d0a ]] || fail "a.dat changed"

# peli shows its information screen on F1 as its headless run does.
mkdir "$WORK/peli"
cp "$WORK/run/tiedot.dat" "$WORK/run/a.dat" "$WORK/peli/"
printf 'frames 2\nkey F1\npolls 3\nsnap information\nend\n' > "$WORK/peli-keys"
"$BUILD/vartola-run" --dir "$WORK/peli" --keys "$WORK/peli-keys" peli >/dev/null
WIN=$(xdotool search --name "Vartola 2000 - peli" | head -1)
focus
xdotool key F1
shows "$WORK/peli/information.png" "peli"

finish
