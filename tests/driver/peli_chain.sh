#!/bin/bash
# peli shows the players of a file and on a key starts the end program; with
# no players file it shows its message and ends after a key.
set -euo pipefail
run="$1/vartola-run"
fixtures="$(dirname "$0")/../fixtures/peli"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf '#!/bin/sh\n' >"$dir/loppu.exe" && chmod +x "$dir/loppu.exe"
out=$(printf 'key SPACE\nframes 2\nsnap missing\nkey SPACE\n' | "$run" --dir "$dir" --keys - peli)
[ "$out" = $'start peli\nexit 0' ] || fail "missing file: $out"
[ "$(head -1 "$dir/missing.screen")" = graphics ] || fail "no message screen"
[ ! -e "$dir/tiedot.dat" ] || fail "tiedot.dat created"

cp "$fixtures/tiedot.dat" "$dir/"
out=$(printf 'frames 2\nsnap players\nkey SPACE\n' | "$run" --dir "$dir" --keys - peli)
[ "$out" = $'start peli\nchain loppu.exe' ] || fail "players: $out"
cmp -s "$fixtures/tiedot.dat" "$dir/tiedot.dat" || fail "tiedot.dat changed"
! cmp -s "$dir/players.screen" "$dir/missing.screen" || fail "the players were not shown"
echo ok
