#!/bin/bash
# The end screen through vartola-run: with the marker the notice climbs, stands
# still from frame 95 exactly as recorded, and the marker is gone; without it
# only the reminder, and no file appears.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
fixtures=$FIXTURES/loppu

mkdir "$WORK/run"
printf ' 1 \r\n' > "$WORK/run/a.dat"
cat > "$WORK/keys" <<'KEYS'
polls 94
snap climbing
polls 1
snap standing
polls 105
snap later
key a
KEYS
out=$("$RUN" --dir "$WORK/run" --snaps "$WORK" --keys "$WORK/keys" loppu)
[ "$out" = $'start loppu\nexit 0' ] || fail "unexpected log: $out"
[ ! -e "$WORK/run/a.dat" ] || fail "a.dat was not deleted"
cmp -s "$WORK/standing.screen" "$fixtures/standing.screen" ||
  fail "frame 95 differs from $fixtures/standing.screen (see $WORK)"
cmp -s "$WORK/standing.screen" "$WORK/later.screen" || fail "the notice moved after frame 95"
! cmp -s "$WORK/climbing.screen" "$WORK/standing.screen" || fail "frame 94 is already standing"

rm -f "$WORK"/*.screen "$WORK"/*.png
out=$("$RUN" --dir "$WORK/run" --snaps "$WORK" --keys "$WORK/keys" loppu)
[ "$out" = $'start loppu\nreminder\nexit 0' ] || fail "no marker: unexpected log: $out"
[ -z "$(ls -A "$WORK/run")" ] || fail "no marker: a file appeared"
[ ! -e "$WORK/standing.screen" ] || fail "no marker: the notice was shown"
echo ok
