#!/bin/bash
# The list at 100 000 results: the list page's rate quiet, and again while
# two true results a second are added, with the service's memory.
#
#   bench_lista_long.sh BUILD_DIR [SECONDS] [ROWS] [sqlite|postgres]
#
# 30 readers (wrk -t4 -c30) on GET /, quiet and then with the adds; the
# page must keep at least half its quiet rate, every add must be taken,
# and the service's peak memory (VmHWM) must stay under 300 MB. On
# PostgreSQL two processes share the list: the readers ask one, the adds
# go to the other, so that the one read learns of each by its notice.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SECS=${2:-10}
ROWS=${3:-100000}
STORE=${4:-sqlite}
source "$(dirname "$0")/lista_bench_lib.bash"
need_tools bench_lista_long wrk curl


if [[ $STORE == postgres ]]; then
  start_postgres "$work/postgres"
  DB=$POSTGRES_URL
else
  DB=$work/lista.sqlite
fi
"$BUILD/bench/lista_fill" "$DB" "$ROWS"
"$BUILD/bench/lista_bodies" 10000 7000000 >"$work/adds.jsonl"
start_lista "$DB"
lista=$PID
ADD_URL=$URL
if [[ $STORE == postgres ]]; then
  start_lista "$DB"  # the readers' process
  lista=$PID
fi
curl -s -o /dev/null "$URL"

rate() {
  wrk -t4 -c30 -d"${SECS}s" "$URL" | awk '/Requests\/sec/ { print $2 }'
}
memory_mb() {
  awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$lista/status"
}

quiet=$(rate)
# Two adds a second, each answer's status kept.
(
  while read -r body; do
    curl -s -o /dev/null -w '%{http_code}\n' -H 'Content-Type: application/json' \
      --data-binary "$body" "${ADD_URL}api/tulos" >>"$work/adds.status"
    sleep 0.5
  done <"$work/adds.jsonl"
) &
adder=$!
pids+=($adder)
sleep 1
loaded=$(rate)
kill $adder
wait $adder 2>/dev/null || true
taken=$(grep -c '^201$' "$work/adds.status" || true)
sent=$(wc -l <"$work/adds.status")
sleep 1
rows=$(curl -s "${URL}api/lista?alku=$((ROWS - 1))" | grep -o '"place"' | wc -l)


ratio=$(awk -v q="$quiet" -v l="$loaded" 'BEGIN { printf "%.2f", l / q }')
echo "list of $ROWS results on $STORE, GET / with 30 readers, ${SECS}s each"
printf '  quiet                 %10s req/s\n' "$quiet"
printf '  with 2 adds a second  %10s req/s (%s of quiet)\n' "$loaded" "$ratio"
echo "  adds taken: $taken of $sent"
echo "  memory: peak $(memory_mb VmHWM) MB, now $(memory_mb VmRSS) MB"
fail=0
awk -v r="$ratio" 'BEGIN { exit !(r >= 0.5) }' || { echo "  BELOW HALF THE QUIET RATE" >&2; fail=1; }
[[ $taken == "$sent" && $sent -gt 0 ]] || { echo "  AN ADD WAS NOT TAKEN" >&2; fail=1; }
awk -v m="$(memory_mb VmHWM)" 'BEGIN { exit !(m < 300) }' || { echo "  OVER 300 MB" >&2; fail=1; }
# The readers' process has every add, whichever process took it.
((rows == taken + 1)) || { echo "  THE READERS' LIST HAS $rows ROWS FROM $ROWS ON, NOT $((taken + 1))" >&2; fail=1; }
exit $fail
