#!/bin/bash
# The key script's timing through vartola-run: a wait is met at its last poll
# or frame and the commands after it run right then, so a snap shows the
# monitor as that poll returns and a key there is first seen by the next
# poll; the step limit; and the exact layout of the snapshot files.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

# The manual viewer polls once and then redraws its window, over and over.
# Poll 2 returns nothing; DOWN is given after it and taken by poll 3, so the
# monitor at poll 3's return still shows the unscrolled page, and the page
# at poll 4 is scrolled by one line.
mkdir "$WORK/lue"
printf 'polls 2\nsnap a\nkey DOWN\npolls 1\nsnap b\npolls 1\nsnap c\nkey ESC\n' >"$WORK/keys"
out=$("$RUN" --dir "$WORK/lue" --keys "$WORK/keys" lue)
[ "$out" = $'start lue\nexit 0' ] || fail "lue: $out"
cmp -s "$WORK/lue/a.screen" "$WORK/lue/b.screen" || fail "the key was seen by the poll that met the wait, or the snap came late"
! cmp -s "$WORK/lue/b.screen" "$WORK/lue/c.screen" || fail "the key was not seen by the next poll"
# Line 3 of the window in c is line 4 of the window in b: one line of scroll.
[ "$(sed -n 4p "$WORK/lue/c.screen")" = "$(sed -n 5p "$WORK/lue/b.screen")" ] ||
  fail "c is not b scrolled by one line"

# Frames: peli without a players file makes page 0 visible (frame 1) and
# draws its message on page 1, which it copies onto page 0 (frame 2) before
# it waits for a key (ESC ends it there).
mkdir "$WORK/peli"
printf ' 1 \r\n' >"$WORK/peli/a.dat"
printf 'frames 1\nsnap f1\nframes 1\nsnap f2\nkey ESC\n' >"$WORK/keys"
out=$("$RUN" --dir "$WORK/peli" --keys "$WORK/keys" peli)
[ "$out" = $'start peli\nexit 0' ] || fail "peli: $out"
[ "$(sed -n 2,201p "$WORK/peli/f1.screen" | tr -d '0\n')" = "" ] ||
  fail "frame 1 should show the blank page 0"
[ "$(sed -n 2,201p "$WORK/peli/f2.screen" | tr -d '0\n')" != "" ] ||
  fail "frame 2 should show the message"

# The step limit counts polls and frames; a wait met at the last step still
# runs its commands before the run stops.
printf 'polls 5\nsnap last\npolls 1\nsnap never\n' >"$WORK/keys"
status=0
out=$("$RUN" --dir "$WORK/lue" --keys "$WORK/keys" --max-steps 5 lue) || status=$?
[ $status = 3 ] && [ "$out" = $'start lue\nstopped steps' ] || fail "max steps: $status $out"
[ -f "$WORK/lue/last.screen" ] && [ ! -e "$WORK/lue/never.screen" ] ||
  fail "the snap at the last step was not taken, or one after it was"
# peli: frame 1, frame 2, then the polls of its key wait.
printf 'frames 2\nsnap x\n' >"$WORK/keys"
status=0
out=$("$RUN" --dir "$WORK/peli" --keys "$WORK/keys" --max-steps 3 peli) || status=$?
[ $status = 3 ] && [ -f "$WORK/peli/x.screen" ] || fail "frames as steps: $status $out"

# Snapshot layout. Text: "text", 25 rows of 80 characters, "attr", 25 rows
# of 160 hex digits, "cursor ROW COL", "dac", 16 lines of "R G B".
snap=$WORK/lue/c.screen
[ "$(wc -l <"$snap")" = 70 ] || fail "text snapshot has $(wc -l <"$snap") lines"
[ "$(sed -n 1p "$snap")" = text ] || fail "first line"
for n in $(seq 2 26); do
  [ "$(sed -n "${n}p" "$snap" | tr -d '\n' | wc -m)" = 80 ] || fail "text row $((n - 1)) is not 80 characters"
done
[ "$(sed -n 27p "$snap")" = attr ] || fail "no attr line"
sed -n 28,52p "$snap" | grep -qvE '^[0-9a-f]{160}$' && fail "attribute rows"
sed -n 53p "$snap" | grep -qE '^cursor [0-9]+ [0-9]+$' || fail "cursor line: $(sed -n 53p "$snap")"
[ "$(sed -n 54p "$snap")" = dac ] || fail "no dac line"
sed -n 55,70p "$snap" | grep -qvE '^[0-9]+ [0-9]+ [0-9]+$' && fail "dac lines"
# The help bar: black on light grey (attribute 70) on row 25.
[ "$(sed -n 52p "$snap")" = "$(printf '70%.0s' $(seq 80))" ] || fail "row 25 attributes"
# Graphics: "graphics", 200 rows of 320 hex digits, "dac", 16 lines.
snap=$WORK/peli/f2.screen
[ "$(wc -l <"$snap")" = 218 ] || fail "graphics snapshot has $(wc -l <"$snap") lines"
[ "$(sed -n 1p "$snap")" = graphics ] || fail "first line"
sed -n 2,201p "$snap" | grep -qvE '^[0-9a-f]{320}$' && fail "pixel rows"
[ "$(sed -n 202p "$snap")" = dac ] || fail "no dac line"
[ "$(sed -n 203p "$snap")" = "0 0 0" ] && [ "$(sed -n 218p "$snap")" = "63 63 63" ] ||
  fail "standard colours"

# The pictures: PNG files of 320x200 (graphics) and 720x400 (text).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4, $7*256+$8}'; }
[ "$(head -c 4 "$WORK/peli/f2.png" | tail -c 3)" = PNG ] || fail "not a PNG file"
[ "$(png_size "$WORK/peli/f2.png")" = "320 200" ] || fail "graphics picture $(png_size "$WORK/peli/f2.png")"
[ "$(png_size "$WORK/lue/c.png")" = "720 400" ] || fail "text picture $(png_size "$WORK/lue/c.png")"
echo ok
