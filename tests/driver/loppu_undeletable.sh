#!/bin/bash
# A marker that cannot be deleted: the reminder runs, the notice is not shown,
# and the marker stays. Root may delete anything, so as root the run is made
# as the user nobody in a folder that nobody may not write.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

chmod 755 "$work"
mkdir "$work/run" "$work/snaps"
printf ' 1 \r\n' > "$work/run/a.dat"
printf 'polls 1\nsnap frame\nkey a\n' > "$work/keys"
chmod 644 "$work/run/a.dat" "$work/keys"
chmod 777 "$work/snaps"

run=("$build/vartola-run" --dir "$work/run" --snaps "$work/snaps" --keys "$work/keys" loppu)
if [ "$(id -u)" = 0 ]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if ! "${as_nobody[@]}" test -x "$build/vartola-run"; then
    echo "SKIP: the user nobody cannot run $build/vartola-run"
    exit 0
  fi
  run=("${as_nobody[@]}" "${run[@]}")
  chmod 755 "$work/run"
else
  chmod 555 "$work/run"
fi

out=$("${run[@]}")
[ "$out" = $'start loppu\nreminder\nexit 0' ] || fail "unexpected log: $out"
[ "$(od -An -tx1 "$work/run/a.dat" | tr -d ' \n')" = 2031200d0a ] || fail "a.dat changed"
[ -z "$(ls -A "$work/snaps")" ] || fail "a frame of the notice was shown"
echo ok
