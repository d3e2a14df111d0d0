#!/bin/bash
# A whole player set-up through vartola-run: the players file byte for byte,
# the marker left as it was, and the hand-over to the game program.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
fixtures=$FIXTURES/nimet
dir=$WORK

printf ' 1 \r\n' > "$dir/a.dat"
stand_in_programs "$dir" PELI.EXE

out=$("$RUN" --dir "$dir" --keys "$fixtures/setup.keys" nimet)
[ "$out" = $'start nimet\nchain PELI.EXE' ] || fail "nimet run: $out"
[ -f "$dir/first.screen" ] && [ -f "$dir/first.png" ] || fail "no snapshot of the first picture"

# Ten lines; the computer players' countries are random, 0 to 10.
perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n"CPU"\r\n ([0-9]|10) \r\n"CPU"\r\n ([0-9]|10) \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n ([0-9]|10) \r\n\z/ ? 0 : 1)' \
  "$dir/tiedot.dat" || fail "tiedot.dat: $(od -c "$dir/tiedot.dat")"
[ "$(od -An -tx1 "$dir/a.dat" | tr -d ' \n')" = "2031200d0a" ] || fail "a.dat changed"

# The same set-up followed into the game program, which shows the players.
rm "$dir/tiedot.dat"
out=$({ cat "$fixtures/setup.keys"; printf 'polls 2\nsnap peli\nend\n'; } |
  "$RUN" --dir "$dir" --keys - --follow nimet) && status=0 || status=$?
[ "$status" = 3 ] || fail "follow run exit status $status"
[ "$out" = $'start nimet\nchain PELI.EXE\nstart peli\nstopped end' ] || fail "follow run: $out"
[ "$(head -1 "$dir/peli.screen")" = graphics ] || fail "peli shows no graphics screen"
[ -f "$dir/tiedot.dat" ] || fail "no tiedot.dat for peli"
echo ok
