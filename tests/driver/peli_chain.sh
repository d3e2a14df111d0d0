#!/bin/bash
# peli with its marker and players runs the competition, and ESC starts the
# end program; with no players file it shows its message and starts the
# set-up after a key.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
fixtures=$FIXTURES/peli
dir=$WORK

stand_in_programs "$dir" loppu.exe nimet.exe
printf ' 1 \r\n' >"$dir/a.dat"
out=$(printf 'key SPACE\nframes 2\nsnap missing\nkey SPACE\n' | "$RUN" --dir "$dir" --keys - peli)
[ "$out" = $'start peli\nchain nimet.exe' ] || fail "missing file: $out"
[ "$(head -1 "$dir/missing.screen")" = graphics ] || fail "no message screen"
[ ! -e "$dir/tiedot.dat" ] || fail "tiedot.dat created"
[ ! -e "$dir/asetus.dat" ] || fail "asetus.dat written without a game"

cp "$fixtures/tiedot.dat" "$dir/"
out=$(printf 'frames 2\nsnap card\nkey ESC\n' | "$RUN" --dir "$dir" --keys - peli)
[ "$out" = $'start peli\nchain loppu.exe' ] || fail "players: $out"
cmp -s "$fixtures/tiedot.dat" "$dir/tiedot.dat" || fail "tiedot.dat changed"
! cmp -s "$dir/card.screen" "$dir/missing.screen" || fail "the game was not shown"
echo ok
