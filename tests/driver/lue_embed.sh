#!/bin/bash
# The build tool that embeds the manual: code page 437 bytes as escapes, and a
# stop with the place named for a character without a code page 437 byte or
# for text that is not UTF-8, leaving no output behind.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
tool=$BUILD/lue/lue-embed-manual
fixtures=$FIXTURES/lue

"$tool" "$fixtures/embed_ok.dat" "$WORK/ok.cpp" || fail "a good source was refused"
for escape in '\204' '\224' '\216' '\231' '\333' '\334' '\337' '\376' '\\'; do
  grep -qF -- "$escape" "$WORK/ok.cpp" || fail "no $escape in the output"
done
lines=$(wc -l < "$fixtures/embed_ok.dat")
grep -qF "kManualLineCount = $lines;" "$WORK/ok.cpp" || fail "the line count is not $lines"

check_refused() {  # source, expected words of the message
  if "$tool" "$fixtures/$1" "$WORK/bad.cpp" 2> "$WORK/err"; then fail "$1 was accepted"; fi
  grep -qF -- "$2" "$WORK/err" || fail "$1: message $(cat "$WORK/err")"
  [ ! -e "$WORK/bad.cpp" ] && [ ! -e "$WORK/bad.cpp.new" ] || fail "$1: output left behind"
}
check_refused embed_no_cp437.dat 'embed_no_cp437.dat:2:9: "€" has no code page 437 byte'
check_refused embed_not_utf8.dat 'embed_not_utf8.dat:1:3: not UTF-8'
echo ok
