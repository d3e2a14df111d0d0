#!/bin/bash
# vartola-run --clock: a set clock makes a run the same run every time, a
# different start gives other random countries, and a value that is no time
# of day is a usage error. With it, exact tables: intro frames of varto (the
# sparks are random) and the computer players' countries of nimet, compared
# whole. VARTOLA_UPDATE_FIXTURES=1 writes the intro frames anew.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
fixtures=$FIXTURES/nimet
intro_fixtures="$(dirname "$0")/../fixtures/varto"

for bad in -1 86400 1e9 x 12x '' ' 5' nan inf; do
  status=0
  "$RUN" --clock "$bad" lue </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
  [ $status = 2 ] || fail "--clock '$bad': status $status"
  grep -qF -- "--clock takes seconds since midnight" "$WORK/err" || fail "--clock '$bad': $(cat "$WORK/err")"
done

setup() {  # clock, result file
  local dir="$WORK/run"
  rm -rf "$dir" && mkdir "$dir"
  printf ' 1 \r\n' >"$dir/a.dat"
  stand_in_programs "$dir" PELI.EXE
  out=$("$RUN" --dir "$dir" --snaps "$WORK" --clock "$1" --keys "$fixtures/setup.keys" nimet)
  [ "$out" = $'start nimet\nchain PELI.EXE' ] || fail "clock $1: $out"
  cp "$dir/tiedot.dat" "$2"
}
setup 43200 "$WORK/noon-1"
sleep 0.02
setup 43200 "$WORK/noon-2"
cmp -s "$WORK/noon-1" "$WORK/noon-2" || fail "two runs at clock 43200 differ"
setup 61234.56 "$WORK/later"
! cmp -s "$WORK/noon-1" "$WORK/later" || fail "the clock did not reach the random numbers"

# The whole players file of the set-up for each clock: MATTI with SUOMI,
# players 2, 3 and 5 computers with the countries of the table, LIISA with USA.
while read -r clock cpu2 cpu3 cpu5; do
  setup "$clock" "$WORK/players"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n %s \r\n"CPU"\r\n %s \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n %s \r\n' \
    "$cpu2" "$cpu3" "$cpu5" >"$WORK/want"
  cmp -s "$WORK/players" "$WORK/want" || fail "clock $clock: tiedot.dat $(od -c "$WORK/players")"
done <<'COUNTRIES'
0 6 2 6
0.01 6 7 6
1 5 8 2
3600 5 2 0
43200 0 6 0
61234.56 9 5 8
86399.99 0 3 6
COUNTRIES

# Intro frames at noon: frame t + 2 of the run shows intro frame t; the key
# after frame 1362 ends the intro with one step of the ending.
mkdir "$WORK/intro"
cp "$1/game/Logo.kuv" "$WORK/intro/"
cat >"$WORK/intro.keys" <<'KEYS'
frames 3
snap intro-1
frames 106
snap intro-107
frames 1205
snap intro-1312
frames 50
snap intro-1362
key SPACE
frames 1
snap ending
end
KEYS
out=$("$RUN" --dir "$WORK/intro" --clock 43200 --keys "$WORK/intro.keys" varto) || [ $? = 3 ]
[ "$out" = $'start varto\nstopped end' ] || fail "intro run: $out"
for frame in intro-1 intro-107 intro-1312 intro-1362 ending; do
  if [ -n "${VARTOLA_UPDATE_FIXTURES:-}" ]; then
    gzip -9nc "$WORK/intro/$frame.screen" >"$intro_fixtures/$frame.screen.gz"
  fi
  gzip -dc "$intro_fixtures/$frame.screen.gz" | cmp -s - "$WORK/intro/$frame.screen" ||
    fail "$frame differs from $intro_fixtures/$frame.screen.gz"
done
echo ok
