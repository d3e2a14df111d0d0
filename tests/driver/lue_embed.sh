#!/bin/bash
# The build tool that embeds the manual: code page 437 bytes as escapes, and a
# stop with the place named for a character without a code page 437 byte or
# for text that is not UTF-8, leaving no output behind.
set -euo pipefail
tool=$1/lue/lue-embed-manual
fixtures=$(cd "$(dirname "$0")/../fixtures/lue" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" "$fixtures/embed_ok.dat" "$work/ok.cpp" || fail "a good source was refused"
for escape in '\204' '\224' '\216' '\231' '\333' '\334' '\337' '\376' '\\'; do
  grep -qF -- "$escape" "$work/ok.cpp" || fail "no $escape in the output"
done
lines=$(wc -l < "$fixtures/embed_ok.dat")
grep -qF "kManualLineCount = $lines;" "$work/ok.cpp" || fail "the line count is not $lines"

check_refused() {  # source, expected words of the message
  if "$tool" "$fixtures/$1" "$work/bad.cpp" 2> "$work/err"; then fail "$1 was accepted"; fi
  grep -qF -- "$2" "$work/err" || fail "$1: message $(cat "$work/err")"
  [ ! -e "$work/bad.cpp" ] && [ ! -e "$work/bad.cpp.new" ] || fail "$1: output left behind"
}
check_refused embed_no_cp437.dat 'embed_no_cp437.dat:2:9: "€" has no code page 437 byte'
check_refused embed_not_utf8.dat 'embed_not_utf8.dat:1:3: not UTF-8'
echo ok
