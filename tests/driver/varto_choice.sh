#!/bin/bash
# The start program through vartola-run: the start marker written after the
# title whatever "a.dat" held before, and the choice wait's keys.
#
# Frames: 1 is the mode change, 2 the first intro frame's change of the
# display page, t + 2 the copy of intro frame t; a key put in there is read by
# the poll that ends intro frame t. "frames 12" + a key ends the intro after
# its tenth frame; the next poll is the choice wait's first.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

# A 1x1 black title picture: no strokes, nothing to trace.
mkdir "$WORK/run"
printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/run/Logo.kuv"
stand_in_programs "$WORK/run" nimet peli

run() {  # script -> the log; the exit status in $status
  printf '%b' "$1" > "$WORK/keys"
  status=0
  out=$("$RUN" --dir "$WORK/run" --snaps "$WORK" --keys "$WORK/keys" varto) ||
    status=$?
}

# The marker, before any key of the choice wait, over other bytes.
printf 'junk that was here\r\n' > "$WORK/run/a.dat"
run 'frames 12\nkey SPACE\npolls 2\nend\n'
[ "$out" = $'start varto\nstopped end' ] && [ $status = 3 ] || fail "marker: $out ($status)"
[ "$(od -An -tx1 "$WORK/run/a.dat" | tr -d ' \n')" = 2031200d0a ] ||
  fail "a.dat holds $(od -An -tx1 "$WORK/run/a.dat")"

# Keys at the choice wait: the chain that follows, or none.
while read -r keys expected; do
  run "frames 12\nkey SPACE\npolls 1\nkey ${keys//,/ }\npolls 20\nend\n"
  case $expected in
    none) want=$'start varto\nstopped end' ;;
    *) want=$'start varto\nchain '$expected ;;
  esac
  [ "$out" = "$want" ] || fail "keys $keys: $out"
done <<'CASES'
a           nimet.exe
Z           nimet.exe
7           nimet.exe
ESC         nimet.exe
ENTER       nimet.exe
SPACE       nimet.exe
F1          peli.exe
UP          none
DOWN        none
LEFT        none
RIGHT       none
F2          none
F10         none
HOME        none
UP,F2,F1    peli.exe
RIGHT,DEL,a nimet.exe
CASES

# F1 during the intro only ends it; a second F1 that waited through the
# ending and the title starts the game at once.
run 'frames 12\nkey F1\npolls 20\nend\n'
[ "$out" = $'start varto\nstopped end' ] || fail "F1 in the intro: $out"
run 'frames 12\nkey F1\nframes 5\nkey F1\n'
[ "$out" = $'start varto\nchain peli.exe' ] || fail "F1 twice: $out"
echo ok
