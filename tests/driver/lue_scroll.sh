#!/bin/bash
# The manual viewer through vartola-run: three Down keys delivered at once
# scroll by three lines, one per key; Up goes back one; the bars stay; after
# ESC the text screen is empty in the standard colours.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
fixtures=$FIXTURES/lue

# A snapshot at a poll's return shows the redraw of the poll before it.
cat > "$WORK/keys" <<'KEYS'
polls 2
snap top0
key DOWN DOWN DOWN
polls 4
snap top3
key UP
polls 2
snap top2
key ESC
frames 2
snap ended
KEYS
out=$("$RUN" --dir "$WORK" --keys "$WORK/keys" lue)
[ "$out" = $'start lue\nexit 0' ] || fail "unexpected log: $out"

# Text rows are lines 2-26 of a snapshot (row r is line r + 1); attributes follow.
text_row() { sed -n "$(($2 + 1))p" "$WORK/$1.screen"; }
attr_row() { sed -n "$(($2 + 27))p" "$WORK/$1.screen"; }
for row in $(seq 2 21); do
  [ "$(text_row top3 "$row")" = "$(text_row top0 $((row + 3)))" ] || fail "top 3: row $row"
done
for row in $(seq 2 22); do
  [ "$(text_row top2 "$row")" = "$(text_row top0 $((row + 2)))" ] || fail "top 2: row $row"
done
for snap in top3 top2; do
  for row in 1 25; do
    [ "$(text_row $snap $row)" = "$(text_row top0 $row)" ] || fail "$snap: bar on row $row"
    [ "$(attr_row $snap $row)" = "$(printf '70%.0s' $(seq 80))" ] || fail "$snap: bar colours"
  done
done
cmp -s "$WORK/ended.screen" "$fixtures/ended.screen" ||
  fail "after ESC the screen differs from $fixtures/ended.screen (see $WORK)"
echo ok
