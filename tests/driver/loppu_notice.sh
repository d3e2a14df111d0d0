#!/bin/bash
# The end screen through vartola-run: with the marker the notice climbs, stands
# still from frame 95 exactly as recorded, and the marker is gone; without it
# only the reminder, and no file appears.
set -euo pipefail
build=$1
fixtures=$(cd "$(dirname "$0")/../fixtures/loppu" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/run"
printf ' 1 \r\n' > "$work/run/a.dat"
cat > "$work/keys" <<'KEYS'
polls 94
snap climbing
polls 1
snap standing
polls 105
snap later
key a
KEYS
out=$("$build/vartola-run" --dir "$work/run" --snaps "$work" --keys "$work/keys" loppu)
[ "$out" = $'start loppu\nexit 0' ] || fail "unexpected log: $out"
[ ! -e "$work/run/a.dat" ] || fail "a.dat was not deleted"
cmp -s "$work/standing.screen" "$fixtures/standing.screen" ||
  fail "frame 95 differs from $fixtures/standing.screen (see $work)"
cmp -s "$work/standing.screen" "$work/later.screen" || fail "the notice moved after frame 95"
! cmp -s "$work/climbing.screen" "$work/standing.screen" || fail "frame 94 is already standing"

rm -f "$work"/*.screen "$work"/*.png
out=$("$build/vartola-run" --dir "$work/run" --snaps "$work" --keys "$work/keys" loppu)
[ "$out" = $'start loppu\nreminder\nexit 0' ] || fail "no marker: unexpected log: $out"
[ -z "$(ls -A "$work/run")" ] || fail "no marker: a file appeared"
[ ! -e "$work/standing.screen" ] || fail "no marker: the notice was shown"
echo ok
