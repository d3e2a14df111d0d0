#!/bin/bash
# Watching a throw again in the game, headless: on the top list the arrows
# choose an entry and K plays its throw, ESC leaves it at once, and the list
# comes back; an old code says so and plays nothing; at his card a person
# watches his own record, the card's clock and wind standing still and the
# generator untouched, so the competition goes on exactly as without it.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

COMPETITION=$(dirname "$0")/../browser/competition.keys
# A game folder with MATTI and four computer players.
folder() {
  mkdir -p "$1"
  cp "$BUILD/game/Logo.kuv" "$1/"
  stand_in_programs "$1" loppu.exe
  printf ' 1 \r\n' >"$1/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
    >"$1/tiedot.dat"
}
play() {  # play DIR KEYS LOG
  "$RUN" --clock 36000 --dir "$1" --keys "$2" peli >"$3" || fail "$1: status $? $(tail -3 "$3")"
  [[ $(tail -1 "$3") == "chain loppu.exe" ]] || fail "$1: $(tail -3 "$3")"
}
count() { grep -cx "$1" "$2" || true; }

# The competition as it goes without watching.
folder "$WORK/plain"
play "$WORK/plain" "$COMPETITION" "$WORK/plain.log"

# On the top list (after the results' key): the second entry, its throw
# left with ESC in the flight, then watched whole; the list each time again.
{
  sed -n '1,/^polls 40000$/p' "$COMPETITION"
  printf 'key SPACE\npolls 5\nsnap list0\nkey DOWN\npolls 2\nsnap list1\n'
  printf 'key K\nframes 300\nsnap flying\nkey ESC\npolls 5\nsnap list2\n'
  printf 'key k\npolls 3000\nsnap list3\n'
  sed -n '/^polls 40000$/,$p' "$COMPETITION" | sed -n '3,$p'
} >"$WORK/list.keys"
folder "$WORK/list"
play "$WORK/list" "$WORK/list.keys" "$WORK/list.log"
cmp -s "$WORK/list/list0.screen" "$WORK/list/list1.screen" && fail "the arrow chose nothing"
cmp -s "$WORK/list/list1.screen" "$WORK/list/flying.screen" && fail "K watched nothing"
cmp -s "$WORK/list/list1.screen" "$WORK/list/list2.screen" || fail "ESC did not leave at once"
cmp -s "$WORK/list/list1.screen" "$WORK/list/list3.screen" || fail "the list did not come back"
cmp -s "$WORK/list/lista.dat" "$WORK/plain/lista.dat" || fail "watching changed the top list"
# The second entry is the computer's 87,15 m: one cheer more, for its landing.
(($(count "noise 1200" "$WORK/list.log") == $(count "noise 1200" "$WORK/plain.log") + 1)) ||
  fail "the watched throw was not heard to its landing"

# An entry of an earlier version's code: said on the list, nothing played.
folder "$WORK/old"
# (Its eight hex digits: the CRC-32 of "NAME|COUNTRY|CENTIMETRES|1.15", from gzip's trailer.)
old_code=$(printf '%s' "VANHA|1|9500|1.15" | gzip -c | tail -c8 | head -c4 | od -An -tx4 | tr -d ' ' | tr a-f A-F)
printf '"VANHA"\r\n 1 \r\n 9500 \r\n"%s"\r\n' "$old_code" >"$WORK/old/lista.dat"
{
  sed -n '1,/^polls 40000$/p' "$COMPETITION"
  printf 'key SPACE\npolls 5\nkey UP\npolls 2\nsnap chosen\nkey K\npolls 2\nsnap said\n'
  sed -n '/^polls 40000$/,$p' "$COMPETITION" | sed -n '3,$p'
} >"$WORK/old.keys"
play "$WORK/old" "$WORK/old.keys" "$WORK/old.log"
grep -q '"VANHA"' "$WORK/old/lista.dat" || fail "the old entry was not kept"
cmp -s "$WORK/old/chosen.screen" "$WORK/old/said.screen" && fail "the old code was not said"
(($(count "noise 90" "$WORK/old.log") == $(count "noise 90" "$WORK/plain.log"))) ||
  fail "an old code's entry played a throw"

# MATTI's own record from the plain game, watched at his first card. The
# watch lasts 928 frames (its second at the wind, the throw, the result's
# three seconds); one frame after it the card is as it was, and the
# competition goes on as the plain one did.
folder "$WORK/card"
cp "$WORK/plain/ennatys.dat" "$WORK/card/"
folder "$WORK/card-plain"
cp "$WORK/plain/ennatys.dat" "$WORK/card-plain/"
play "$WORK/card-plain" "$COMPETITION" "$WORK/card-plain.log"
{
  printf 'frames 10\nsnap card0\nkey K\nframes 929\nsnap card1\nframes 21\n'
  sed -n '/^frames 31$/,$p' "$COMPETITION" | sed -n '2,$p'
} >"$WORK/card.keys"
play "$WORK/card" "$WORK/card.keys" "$WORK/card.log"
cmp -s "$WORK/card/card0.screen" "$WORK/card/card1.screen" ||
  fail "the card's clock or wind moved while the record was watched"
cmp -s "$WORK/card/lista.dat" "$WORK/card-plain/lista.dat" ||
  fail "watching at the card changed the competition"
(($(count "noise 1200" "$WORK/card.log") == $(count "noise 1200" "$WORK/card-plain.log") + 1)) ||
  fail "the record was not watched"
echo ok
