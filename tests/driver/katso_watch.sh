#!/bin/bash
# katso headless: a throw watched from its code however it is typed, the
# country by number or name, its sounds and its end on a key; ESC leaves at
# once; words that are no throw of that name and country are refused with
# the list's words (status 1) before the program starts.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"

# MATTI's 85,79 m in the first model.
printf 'frames 900\nsnap result\nkey SPACE\n' >"$WORK/watch.keys"
for words in "30CH4-9AZZR MATTI 3" "30ch49azzr matti suomi" "30CH4-9AZZR Matti SUOMI"; do
  # shellcheck disable=SC2086
  "$RUN" --dir "$WORK" --keys "$WORK/watch.keys" katso $words >"$WORK/out" 2>"$WORK/err" ||
    fail "katso $words: status $? $(cat "$WORK/err")"
  [[ $(head -1 "$WORK/out") == "start katso" && $(tail -1 "$WORK/out") == "exit 0" ]] ||
    fail "katso $words: $(head -2 "$WORK/out") ... $(tail -2 "$WORK/out")"
  # The run-up's steps, the arc's rising tones, the swish, the thud, the cheer.
  for sound in "tone 130 15" "tone 308 100" "noise 90" "tone 70 90" "noise 1200"; do
    grep -qx "$sound" "$WORK/out" || fail "katso $words: no $sound"
  done
  [[ -s $WORK/result.screen ]] || fail "katso $words: no snapshot"
done
# Options anywhere, words after them.
"$RUN" katso --dir "$WORK" 30CH4-9AZZR --keys "$WORK/watch.keys" MATTI --snaps "$WORK" 3 \
  >"$WORK/out" 2>&1 || fail "options between the words: $(cat "$WORK/out")"

# ESC in the flight ends at once, with no result.
printf 'frames 500\nkey ESC\nframes 1\nsnap late\n' >"$WORK/esc.keys"
status=0
"$RUN" --dir "$WORK" --keys "$WORK/esc.keys" katso 30CH4-9AZZR MATTI 3 >"$WORK/out" 2>&1 || status=$?
[[ $status == 0 && $(tail -1 "$WORK/out") == "exit 0" ]] || fail "ESC: $status $(tail -2 "$WORK/out")"
grep -q "noise 1200" "$WORK/out" && fail "ESC: the throw went on to its landing"

# Refused, with the list's words, nothing run.
while IFS='|' read -r code name country words; do
  status=0
  "$RUN" --dir "$WORK" katso "$code" "$name" "$country" >"$WORK/out" 2>"$WORK/err" || status=$?
  [[ $status == 1 ]] || fail "katso $code $name $country: status $status"
  [[ ! -s $WORK/out ]] || fail "katso $code $name $country started: $(cat "$WORK/out")"
  grep -qF "$words" "$WORK/err" || fail "katso $code $name $country: $(cat "$WORK/err")"
done <<'REFUSED'
30CH4-9AZZR|MATTO|3|Koodi ei kuulu tälle nimelle, maalle ja pituudelle.
30CH4-9AZZR|MATTI|4|Koodi ei kuulu tälle nimelle, maalle ja pituudelle.
30CH4-9AZZS|MATTI|3|Tämä ei ole tarkistuskoodi
7FA687A6|MATTI|3|Tämä on pelin vanhemman version kahdeksanmerkkinen tarkistuskoodi
30CH4-9AZZR|MATTI|ARVO|Maa on numero 0–10 pelin maaluettelosta.
30CH4-9AZZR|MATTI|11|Maa on numero 0–10 pelin maaluettelosta.
30CH4-9AZZR||3|Nimessä on 1–16 merkkiä
30CH4-9AZZR|MÄTTI|3|Nimessä voi olla vain merkkejä
REFUSED
echo ok
