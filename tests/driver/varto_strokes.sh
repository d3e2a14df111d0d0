#!/bin/bash
# The real title picture through vartola-run: without a key every stroke is
# written out when the fade completes; a key in mid-trace leaves the rest of
# the strokes in colour 3, which the ending shows light grey.
#
# Frames: t + 2 is the copy of intro frame t; it shows the trace page as it
# stood after intro frame t - 1 (sparks are never drawn on colour 3).
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
logo=$BUILD/game/Logo.kuv
if [ ! -f "$logo" ]; then
  echo "SKIP: $logo is not built"
  exit 0
fi

mkdir "$WORK/run"
cp "$logo" "$WORK/run/"
count() {  # snapshot, colour digit -> pixels of that colour
  sed -n '2,201p' "$WORK/$1.screen" | tr -cd "$2" | wc -c
}
run() {
  printf '%b' "$1" > "$WORK/keys"
  "$RUN" --dir "$WORK/run" --snaps "$WORK" --keys "$WORK/keys" varto > /dev/null ||
    [ $? = 3 ] || fail "exit $? for $1"
}

run 'frames 3\nsnap start\nframes 699\nsnap mid\nframes 662\nsnap done\nend\n'
[ "$(count start 3)" -gt 0 ] || fail "the picture has no strokes"
[ "$(count mid 3)" -gt 0 ] && [ "$(count mid f)" -gt 0 ] || fail "frame 700 is not mid-trace"
[ "$(count done 3)" = 0 ] || fail "$(count done 3) stroke pixels left at frame 1362"

run 'frames 702\nkey SPACE\nframes 50\nsnap ended\nend\n'
# Intro frame 700 may paint one more pixel after its copy.
left=$(count ended 3)
[ "$left" -le "$(count mid 3)" ] && [ "$left" -ge $(($(count mid 3) - 1)) ] ||
  fail "$left stroke pixels after the ending, $(count mid 3) in mid-trace"
# At intro frame 1 the sparks are the one pixel of the empty slots at (0, 0).
[ "$(count ended e)" = $(($(count start e) - 1)) ] || fail "sparks after the ending"
[ "$(sed -n '/^dac$/,$p' "$WORK/ended.screen" | sed -n 5p)" = '60 60 60' ] ||
  fail "untraced strokes are not light grey"
echo ok
