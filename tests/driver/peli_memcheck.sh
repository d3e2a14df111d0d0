#!/bin/bash
# A whole competition under valgrind's memcheck, with a set clock: a person's
# throw and four computer players through three rounds, the results, the top
# list and the check-code notice, to the end program. No error, no leak, and
# the top list written.
set -uo pipefail
source "$(dirname "$0")/driver_lib.bash"

# (Not under AddressSanitizer, which has a memory checker of its own.)
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  echo "a sanitizer build: the memcheck run is left to the plain build"
  exit 0
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed: skipped"; exit 0; }

printf ' 1 \r\n' >"$WORK/a.dat"
printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
  >"$WORK/tiedot.dat"
stand_in_programs "$WORK" loppu.exe
# The person throws once (Space at the card, after the run-up, in the arc)
# and lets the time run out after that; 40 000 polls reach the results.
cat >"$WORK/keys" <<'KEYS'
frames 31
key SPACE
frames 281
key SPACE
frames 41
key SPACE
polls 40000
key SPACE
polls 3
key SPACE
polls 3
key SPACE
KEYS
valgrind -q --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 \
  --log-file="$WORK/valgrind.txt" \
  "$RUN" --clock 36000 --dir "$WORK" --keys "$WORK/keys" peli >"$WORK/out" 2>"$WORK/err"
status=$?
[[ $status == 99 ]] && fail "valgrind found errors or leaks: $(head -40 "$WORK/valgrind.txt")"
[[ $status == 0 ]] || fail "exit status $status: $(tail -3 "$WORK/out")"
[[ $(grep -v '^tone \|^noise ' "$WORK/out") == $'start peli\nchain loppu.exe' ]] ||
  fail "events: $(grep -v '^tone \|^noise ' "$WORK/out")"
[[ $(grep -c '^"' "$WORK/lista.dat") == 20 ]] || fail "lista.dat: $(cat "$WORK/lista.dat")"
echo ok
