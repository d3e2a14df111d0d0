#!/bin/bash
# The whole road headless with --follow: varto hands over to nimet, nimet
# writes the players and starts peli, peli starts loppu, loppu deletes the
# marker and ends. The same road under valgrind's memcheck: no error, no leak.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
FIXTURES=$FIXTURES/road  # this script's fixtures

game() {  # game DIR: a game folder: the title picture, and the programs' files
  mkdir -p "$1"
  [[ -e $BUILD/game/Logo.kuv ]] || { echo "FAIL: $BUILD/game/Logo.kuv is not built" >&2; exit 1; }
  cp "$BUILD/game/Logo.kuv" "$1/"
  stand_in_programs "$1" varto nimet peli loppu lue
}

check_road() {  # check_road DIR LOG STATUS
  local expected='start varto
chain nimet.exe
start nimet
chain PELI.EXE
start peli
chain loppu.exe
start loppu
exit 0'
  [[ $3 == 0 ]] || fail "$2: exit status $3"
  [[ $(cat "$2") == "$expected" ]] || fail "$2: the events were:
$(cat "$2")"
  [[ -e $1/a.dat ]] && fail "$2: loppu left the start marker"
  perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n"CPU"\r\n ([0-9]|10) \r\n"LIISA"\r\n 10 \r\n"PEKKA"\r\n ([0-9]|10) \r\n"CPU"\r\n ([0-9]|10) \r\n\z/ ? 0 : 1)' \
    "$1/tiedot.dat" || fail "$2: tiedot.dat: $(od -c "$1/tiedot.dat" 2>&1 | head)"
  ls "$1" | grep -q '\.new$' && fail "$2: a temporary file was left behind"
}

game "$WORK/plain"
"$RUN" --dir "$WORK/plain" --keys "$FIXTURES/road.keys" --follow varto \
  >"$WORK/plain.log" 2>"$WORK/plain.err"
check_road "$WORK/plain" "$WORK/plain.log" $?
[[ -f $WORK/plain/players.screen && -f $WORK/plain/standing.screen ]] ||
  fail "the road took no snapshots of peli and loppu"

# (Not under AddressSanitizer, which has a memory checker of its own.)
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  echo "a sanitizer build: the memcheck run is left to the plain build"
elif command -v valgrind >/dev/null; then
  game "$WORK/memcheck"
  valgrind -q --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99 \
    --log-file="$WORK/valgrind.txt" \
    "$RUN" --dir "$WORK/memcheck" --keys "$FIXTURES/road.keys" --follow varto \
    >"$WORK/memcheck.log" 2>"$WORK/memcheck.err"
  status=$?
  [[ $status == 99 ]] && fail "valgrind found errors or leaks: $(head -40 "$WORK/valgrind.txt")"
  check_road "$WORK/memcheck" "$WORK/memcheck.log" "$status"
else
  echo "valgrind is not installed: the memcheck run is skipped"
fi

finish
