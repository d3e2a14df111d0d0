#!/bin/bash
# The start program's failures through vartola-run: each ends in the error
# report with its message and the module name, waits for a key, and exits
# with 255.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {  # name, keys before the report's key, expected message
  local dir=$work/$1
  printf '%b' "$2"'polls 3\nsnap report\nkey a\n' > "$work/keys"
  local status=0
  "$build/vartola-run" --dir "$dir" --snaps "$dir" --keys "$work/keys" varto \
    > "$work/log" 2> "$work/console" || status=$?
  [ $status = 255 ] || fail "$1: exit status $status"
  [ "$(cat "$work/log")" = $'start varto\nerror '"$3"$'\nexit 255' ] ||
    fail "$1: log $(cat "$work/log")"
  grep -qF "$3 in module VARTO    at address " "$work/console" || fail "$1: console $(cat "$work/console")"
  grep -qF "Hit any key to return to system" "$work/console" || fail "$1: no key prompt"
  # The report waited for the key: it was shown, in text mode, three polls on.
  [ "$(head -1 "$dir/report.screen")" = text ] && grep -qF "$3 in module VARTO" "$dir/report.screen" ||
    fail "$1: the report was not on the screen while it waited"
}

mkdir "$work"/{missing,badsig,short,wide,tall,huge,nomarker,noprogram}
check missing '' 'File not found'

printf '\xfc\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$work/badsig/Logo.kuv"
check badsig '' 'Bad file mode'

# The header states 100 data bytes; 8 follow.
printf '\xfd\0\xa0\0\0\x64\0\x01\0\x01\0\0\0\0\0' > "$work/short/Logo.kuv"
check short '' 'Bad file mode'

# 40 001 data bytes do not fit the 40 000-byte picture buffer.
{ printf '\xfd\0\xa0\0\0\x41\x9c\x01\0\x01\0'; head -c 39997 /dev/zero; } > "$work/huge/Logo.kuv"
check huge '' 'Bad file mode'

# 266 wide reaches x = 320; 151 high reaches y = 200.
{ printf '\xfd\0\xa0\0\0\x8c\0\x0a\x01\x01\0'; head -c 136 /dev/zero; } > "$work/wide/Logo.kuv"
check wide '' 'Illegal function call'
{ printf '\xfd\0\xa0\0\0\x60\x02\x01\0\x97\0'; head -c 604 /dev/zero; } > "$work/tall/Logo.kuv"
check tall '' 'Illegal function call'

# The marker cannot be written (a full disk), or the set-up program is missing.
for d in nomarker noprogram; do
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' > "$work/$d/Logo.kuv"
done
ln -s /dev/full "$work/nomarker/a.dat"
check nomarker 'frames 12\nkey SPACE\n' 'Disk full'
check noprogram 'frames 12\nkey SPACE\npolls 1\nkey a\n' 'File not found'
[ "$(od -An -tx1 "$work/noprogram/a.dat" | tr -d ' \n')" = 2031200d0a ] ||
  fail "noprogram: the marker is not in place"

# The largest picture that fits, 265 x 150 at (55, 50), is taken.
mkdir "$work/largest"
{ printf '\xfd\0\xa0\0\0\xb4\x4f\x09\x01\x96\0'; head -c 20400 /dev/zero; } > "$work/largest/Logo.kuv"
printf 'frames 3\nend\n' > "$work/keys"
out=$("$build/vartola-run" --dir "$work/largest" --keys "$work/keys" varto) || true
[ "$out" = $'start varto\nstopped end' ] || fail "largest: $out"
echo ok
