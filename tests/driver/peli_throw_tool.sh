#!/bin/bash
# vartola-throw prints one release through the game's model in one line,
# and the design's table holds through it; bad arguments are refused.
set -euo pipefail
tool="$1/vartola-throw"
fail() { echo "FAIL: $*" >&2; exit 1; }

line=$("$tool" 30 36)
[[ $line =~ ^[0-9]+\.[0-9]{2}\ [0-9]+\.[0-9]{2}\ [0-9]+\.[0-9]{2}\ (tip|flat)$ ]] || fail "form: $line"
# speed angle wind, the distance's bounds, and tip or flat
while read -r speed angle wind low high how; do
  read -r distance _ _ landed <<<"$("$tool" "$speed" "$angle" "$wind")"
  awk -v d="$distance" -v l="$low" -v h="$high" 'BEGIN { exit !(d >= l && d <= h) }' ||
    fail "$speed m/s at $angle, wind $wind: $distance m, not in $low..$high"
  [ "$landed" = "$how" ] || fail "$speed m/s at $angle: $landed"
done <<'TABLE'
30 36 0 87 91 tip
20 36 0 40 44 tip
25 36 0 62 66 tip
28 36 0 77 81 tip
32 36 0 99 103 tip
30 28 0 83 87 tip
30 32 0 86 90 tip
30 40 0 87 91 tip
TABLE
read -r still still_apex still_time _ <<<"$("$tool" 30 36)"
read -r head head_apex head_time _ <<<"$("$tool" 30 36 -6)"
read -r tail tail_apex tail_time _ <<<"$("$tool" 30 36 6)"
awk -v s="$still" -v sa="$still_apex" -v st="$still_time" -v h="$head" -v ha="$head_apex" \
  -v ht="$head_time" -v t="$tail" -v ta="$tail_apex" -v tt="$tail_time" \
  'BEGIN { exit !(h < s && ha > sa && ht > st && t > s && ta < sa && tt < st) }' ||
  fail "wind: still $still/$still_apex/$still_time head $head/$head_apex/$head_time tail $tail/$tail_apex/$tail_time"

for args in "" "30" "x 36" "30 36 1 2" "30 36 nan" "-1 36" "30 120"; do
  status=0
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1 || status=$?
  [ $status = 2 ] || fail "arguments '$args': status $status"
done
# A check code thrown again: MATTI's 85,79 m in the first model, however
# it is typed; not a code, or another name or country: a message and 1.
for typed in 30CH4-9AZZR 30ch49azzr "30CH4 9AZZR"; do
  line=$("$tool" --code "$typed" MATTI 3) || fail "--code $typed: status $?"
  [ "$line" = "8579 0 100 290 42 1 tip" ] || fail "--code $typed: $line"
done
while read -r code name country; do
  status=0
  message=$("$tool" --code "$code" "$name" "$country" 2>&1 >/dev/null) || status=$?
  [[ $status = 1 && -n $message ]] || fail "--code $code $name $country: status $status"
done <<'REFUSED'
30CH4-9AZZR MATTO 3
30CH4-9AZZR MATTI 4
30CH4-9AZZS MATTI 3
30CH4-9AZZ MATTI 3
7FA687A6 MATTI 3
REFUSED
for args in "--code" "--code 30CH4-9AZZR MATTI" "--code 30CH4-9AZZR MATTI 11"; do
  status=0
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1 || status=$?
  [ $status = 2 ] || fail "arguments '$args': status $status"
done
echo ok
