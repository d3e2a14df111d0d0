#!/bin/bash
# The colours at the intro's end through vartola-run: a key before the late
# fade runs the whole fade in the ending, a key after it takes one more step.
# Colour numbers 1, 2, 3 show DAC entries 1, 2, 3.
#
# Frames: t + 2 is the copy of intro frame t (1 is the mode change, 2 the
# first change of the display page); the ending has one frame a step.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

mkdir "$WORK/run"
printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/run/Logo.kuv"

# The colour that colour number $2 shows in snapshot $1.
shown() { sed -n '/^dac$/,$p' "$WORK/$1.screen" | sed -n "$(($2 + 2))p"; }
expect() {  # snapshot, colour, "R G B"
  [ "$(shown "$1" "$2")" = "$3" ] || fail "$1: colour $2 shows $(shown "$1" "$2"), not $3"
}
run() {
  printf '%b' "$1" > "$WORK/keys"
  "$RUN" --dir "$WORK/run" --snaps "$WORK" --keys "$WORK/keys" varto > "$WORK/log" ||
    [ $? = 3 ] || fail "exit $? for $1"
}

# Key in intro frame 10: 50 ending steps, then the title.
run 'frames 12\nkey SPACE\nframes 49\nsnap step49\nframes 1\nsnap early\nframes 40\nsnap title\nend\n'
expect step49 2 '49 49 49'
expect early 1 '25 25 25'
expect early 2 '50 50 50'
expect early 3 '60 60 60'
expect early 5 '30 30 30'
expect title 6 '60 60 60'
expect title 2 '50 50 50'

# Key in intro frame 1400, after the fade completed in frame 1361.
run 'frames 1402\nsnap faded\nkey SPACE\nframes 1\nsnap late\nframes 1\nsnap title1\nend\n'
expect faded 1 '25 25 25'
expect faded 2 '50 50 50'
expect faded 3 '0 0 0'
expect late 1 '26 26 26'
expect late 2 '51 51 51'
expect late 3 '60 60 60'
expect title1 6 '2 2 2'
expect title1 2 '51 51 51'
echo ok
