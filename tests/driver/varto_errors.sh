#!/bin/bash
# The start program's failures through vartola-run: each ends in the error
# report with its message and the module name, waits for a key, and exits
# with 255.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

check() {  # name, keys before the report's key, expected message
  local dir=$WORK/$1
  printf '%b' "$2"'polls 3\nsnap report\nkey a\n' > "$WORK/keys"
  local status=0
  "$RUN" --dir "$dir" --snaps "$dir" --keys "$WORK/keys" varto \
    > "$WORK/log" 2> "$WORK/console" || status=$?
  [ $status = 255 ] || fail "$1: exit status $status"
  [ "$(cat "$WORK/log")" = $'start varto\nerror '"$3"$'\nexit 255' ] ||
    fail "$1: log $(cat "$WORK/log")"
  grep -qF "$3 in module VARTO    at address " "$WORK/console" || fail "$1: console $(cat "$WORK/console")"
  grep -qF "Hit any key to return to system" "$WORK/console" || fail "$1: no key prompt"
  # The report waited for the key: it was shown, in text mode, three polls on.
  [ "$(head -1 "$dir/report.screen")" = text ] && grep -qF "$3 in module VARTO" "$dir/report.screen" ||
    fail "$1: the report was not on the screen while it waited"
}

mkdir "$WORK"/{missing,badsig,short,wide,tall,huge,nomarker,noprogram}
check missing '' 'File not found'

printf '\xfc\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/badsig/Logo.kuv"
check badsig '' 'Bad file mode'

# The header states 100 data bytes; 8 follow.
printf '\xfd\0\xa0\0\0\x64\0\x01\0\x01\0\0\0\0\0' > "$WORK/short/Logo.kuv"
check short '' 'Bad file mode'

# 40 001 data bytes do not fit the 40 000-byte picture buffer.
{ printf '\xfd\0\xa0\0\0\x41\x9c\x01\0\x01\0'; head -c 39997 /dev/zero; } > "$WORK/huge/Logo.kuv"
check huge '' 'Bad file mode'

# 266 wide reaches x = 320; 151 high reaches y = 200.
{ printf '\xfd\0\xa0\0\0\x8c\0\x0a\x01\x01\0'; head -c 136 /dev/zero; } > "$WORK/wide/Logo.kuv"
check wide '' 'Illegal function call'
{ printf '\xfd\0\xa0\0\0\x60\x02\x01\0\x97\0'; head -c 604 /dev/zero; } > "$WORK/tall/Logo.kuv"
check tall '' 'Illegal function call'

# The marker cannot be written (a full disk), or the set-up program is missing.
for d in nomarker noprogram; do
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$WORK/$d/Logo.kuv"
done
ln -s /dev/full "$WORK/nomarker/a.dat"
check nomarker 'frames 12\nkey SPACE\n' 'Disk full'
check noprogram 'frames 12\nkey SPACE\npolls 1\nkey a\n' 'File not found'
[ "$(od -An -tx1 "$WORK/noprogram/a.dat" | tr -d ' \n')" = 2031200d0a ] ||
  fail "noprogram: the marker is not in place"

# The largest picture that fits, 265 x 150 at (55, 50), is taken.
mkdir "$WORK/largest"
{ printf '\xfd\0\xa0\0\0\xb4\x4f\x09\x01\x96\0'; head -c 20400 /dev/zero; } > "$WORK/largest/Logo.kuv"
printf 'frames 3\nend\n' > "$WORK/keys"
out=$("$RUN" --dir "$WORK/largest" --keys "$WORK/keys" varto) || true
[ "$out" = $'start varto\nstopped end' ] || fail "largest: $out"
echo ok
