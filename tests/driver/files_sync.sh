#!/bin/bash
# A file put in place by a rename is kept over a power loss only once its
# folder is synced too: the system calls of a set-up that writes the players
# file show the folder opened and synced after the rename.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  exit 0
fi
mkdir -p "$WORK/game" "$WORK/snaps"
stand_in_programs "$WORK/game" PELI.EXE
printf ' 1 \r\n' >"$WORK/game/a.dat"
traced -f -o "$WORK/trace" -e trace=openat,rename,renameat,renameat2,fsync \
  "$RUN" --dir "$WORK/game" --snaps "$WORK/snaps" --keys "$FIXTURES/nimet/setup.keys" nimet \
  >"$WORK/out" 2>/dev/null
[[ $(cat "$WORK/out") == $'start nimet\nchain PELI.EXE' ]] || fail "nimet: $(tr '\n' '|' <"$WORK/out")"
# After the rename onto tiedot.dat: the folder opened as a directory, and
# that handle synced.
perl -ne '
  $renamed = 1 if /rename\w*\(.*"[^"]*tiedot\.dat\.[a-z0-9]{6}\.new".*"[^"]*tiedot\.dat"\) = 0/;
  $folder = $1 if $renamed && /openat\(.*O_DIRECTORY.*\) = (\d+)$/;
  $synced = 1 if defined $folder && /fsync\($folder\)\s+= 0/;
  END { exit($synced ? 0 : 1) }' "$WORK/trace" ||
  fail "no sync of the folder after the rename: $(grep -E 'rename|O_DIRECTORY|fsync' "$WORK/trace" | tail -5)"
echo ok
