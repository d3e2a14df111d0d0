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
30 36 0 86 92 tip
20 36 0 40 48 tip
25 36 0 61 69 tip
28 36 0 76 84 tip
32 36 0 96 105 tip
TABLE
# The wind's aims at 30 m/s: the best angle in 1 degree steps and its length.
best() {
  for angle in $(seq 10 60); do
    read -r distance _ _ landed <<<"$("$tool" 30 "$angle" "$1")"
    [ "$landed" = tip ] && echo "$angle $distance"
  done | sort -k2,2 -g | tail -1
}
read -r still_angle still_best <<<"$(best 0)"
read -r head5_angle _ <<<"$(best -5)"
read -r tail5_angle _ <<<"$(best 5)"
read -r _ head3_best <<<"$(best -3)"
read -r _ tail3_best <<<"$(best 3)"
read -r at36 _ <<<"$("$tool" 30 36)"
read -r head5_at36 _ <<<"$("$tool" 30 36 -5)"
read -r tail5_at36 _ <<<"$("$tool" 30 36 5)"
read -r at24 _ <<<"$("$tool" 30 24)"
# aim: what, and an awk condition that holds
while IFS='|' read -r what condition; do
  awk -v s36="$at36" -v h36="$head5_at36" -v t36="$tail5_at36" -v sa="$still_angle" \
    -v sb="$still_best" -v ha="$head5_angle" -v ta="$tail5_angle" -v hb="$head3_best" \
    -v tb="$tail3_best" -v s24="$at24" "BEGIN { exit !($condition) }" ||
    fail "$what: still $at36 at 36 (best $still_best at $still_angle), head 5 $head5_at36 (best at $head5_angle), tail 5 $tail5_at36 (best at $tail5_angle), best in head 3 $hb, in tail 3 $tb"
done <<'AIMS'
a head wind of 5 m/s costs at least 5 m at 36|h36 <= s36 - 5
a tail wind of 5 m/s gives at least 3 m at 36|t36 >= s36 + 3
the best angle in still air is 30 to 40|sa >= 30 && sa <= 40
24 degrees is at least 3 m short of the best|s24 <= sb - 3
the best angle moves 4 lower in a head wind of 5|ha <= sa - 4
the best angle moves 2 higher in a tail wind of 5|ta >= sa + 2
a head wind of 3 moves the best length 2.5 m at most|hb >= sb - 2.5 && hb <= sb + 2.5
a tail wind of 3 moves the best length 2.5 m at most|tb >= sb - 2.5 && tb <= sb + 2.5
AIMS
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
