#!/bin/bash
# nimet without a good start marker shows only the reminder and ends: no
# frame at all is handed to the monitor, so the snapshot is never taken.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

for marker in none zero empty; do
  dir=$WORK/$marker
  mkdir "$dir"
  case $marker in
    zero) printf ' 0 \r\n' > "$dir/a.dat" ;;
    empty) : > "$dir/a.dat" ;;
  esac
  stand_in_programs "$dir" PELI.EXE
  out=$(printf 'text matti\nframes 1\nsnap shown\n' | "$RUN" --dir "$dir" --keys - nimet)
  [ "$out" = $'start nimet\nreminder\nexit 0' ] || fail "$marker: $out"
  [ ! -e "$dir/shown.screen" ] || fail "$marker: a frame was shown"
  [ ! -e "$dir/tiedot.dat" ] || fail "$marker: tiedot.dat written"
  rm -rf "$dir"
done
echo ok
