#!/bin/bash
# The start program in a real window: F1 in the intro only ends it, the title
# screen then stands exactly as the headless run draws it, the start marker is
# written, and a key starts the set-up program in place of the start program.
source "$(dirname "$0")/window_lib.bash"

PROGRAM=$BUILD/game/varto
[[ -x $PROGRAM ]] || { echo "FAIL: $PROGRAM is not built" >&2; exit 1; }

# A 1x1 black title picture: with nothing to trace, the title screen does not
# depend on when the key came.
mkdir "$WORK/headless" "$WORK/run"
for dir in headless run; do
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/$dir/Logo.kuv"
done
printf 'frames 12\nkey F1\npolls 2\nsnap title\nend\n' > "$WORK/keys"
"$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" varto >/dev/null
[[ -f $WORK/headless/title.png ]] || fail "the headless run made no title snapshot"

# The next programs leave a mark of their own when they run.
for next in nimet peli; do
  printf '#!/bin/sh\necho "$0" > %s.ran\n' "$next" > "$WORK/run/$next"
  chmod +x "$WORK/run/$next"
done

start_xvfb 83
(cd "$WORK/run" && exec "$PROGRAM" >"$WORK/varto.out" 2>"$WORK/varto.err") &
VARTO_PID=$!
STARTED+=("$VARTO_PID")
find_window "Vartola 2000 - varto" || finish
focus
xdotool key F1

# The ending (50 frames) and the title (40 frames) at 70 a second.
shows "$WORK/headless/title.png" "the title screen" 10
[[ $(od -An -tx1 "$WORK/run/a.dat" 2>/dev/null | tr -d ' \n') == 2031200d0a ]] ||
  fail "a.dat does not hold the marker"
[[ -e $WORK/run/peli.ran ]] && fail "F1 in the intro started the game"
kill -0 "$VARTO_PID" 2>/dev/null || fail "varto ended at the title: $(cat "$WORK/varto.err")"

focus
xdotool type a
wait_exit "$VARTO_PID" 10
[[ ${EXIT_CODE:-x} == 0 ]] || fail "exit code ${EXIT_CODE:-none}, expected 0: $(cat "$WORK/varto.err")"
[[ -e $WORK/run/nimet.ran ]] || fail "the set-up program did not start"
[[ -e $WORK/run/peli.ran ]] && fail "the game started as well"

finish
