#!/bin/bash
# nimet without a good start marker shows only the reminder and ends: no
# frame at all is handed to the monitor, so the snapshot is never taken.
set -euo pipefail
run="$1/vartola-run"
fail() { echo "FAIL: $*" >&2; exit 1; }

for marker in none zero empty; do
  dir=$(mktemp -d)
  case $marker in
    zero) printf ' 0 \r\n' > "$dir/a.dat" ;;
    empty) : > "$dir/a.dat" ;;
  esac
  printf '#!/bin/sh\n' >"$dir/PELI.EXE" && chmod +x "$dir/PELI.EXE"
  out=$(printf 'text matti\nframes 1\nsnap shown\n' | "$run" --dir "$dir" --keys - nimet)
  [ "$out" = $'start nimet\nreminder\nexit 0' ] || fail "$marker: $out"
  [ ! -e "$dir/shown.screen" ] || fail "$marker: a frame was shown"
  [ ! -e "$dir/tiedot.dat" ] || fail "$marker: tiedot.dat written"
  rm -rf "$dir"
done
echo ok
