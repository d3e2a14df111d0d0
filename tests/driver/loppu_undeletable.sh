#!/bin/bash
# A marker that cannot be deleted: the reminder runs, the notice is not shown,
# and the marker stays. Root may delete anything, so as root the run is made
# as the user nobody in a folder that nobody may not write.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

chmod 755 "$WORK"
mkdir "$WORK/run" "$WORK/snaps"
printf ' 1 \r\n' > "$WORK/run/a.dat"
printf 'polls 1\nsnap frame\nkey a\n' > "$WORK/keys"
chmod 644 "$WORK/run/a.dat" "$WORK/keys"
chmod 777 "$WORK/snaps"

run=("$RUN" --dir "$WORK/run" --snaps "$WORK/snaps" --keys "$WORK/keys" loppu)
if [ "$(id -u)" = 0 ]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if ! "${as_nobody[@]}" test -x "$RUN"; then
    echo "SKIP: the user nobody cannot run $RUN"
    exit 0
  fi
  run=("${as_nobody[@]}" "${run[@]}")
  chmod 755 "$WORK/run"
else
  chmod 555 "$WORK/run"
fi

out=$("${run[@]}")
[ "$out" = $'start loppu\nreminder\nexit 0' ] || fail "unexpected log: $out"
[ "$(od -An -tx1 "$WORK/run/a.dat" | tr -d ' \n')" = 2031200d0a ] || fail "a.dat changed"
[ -z "$(ls -A "$WORK/snaps")" ] || fail "a frame of the notice was shown"
echo ok
