#!/bin/bash
# The results list under load, on loopback only, each run of wrk stopping by
# itself after SECONDS (default 5):
#
#   bench_lista.sh BUILD_DIR [SECONDS]
#
# - the list page (100 results) from one vartola-lista on SQLite, beside
#   nginx serving the same page as a static file, in the same run;
# - the form's and the API's refusals (a code not bound to the name);
# - adding true results, 8 clients at once, on SQLite and on PostgreSQL,
#   and then the rows counted: as many as the 201 answers, none doubled;
# - on PostgreSQL two server processes: the list page from each at once,
#   how soon one learns of a result the other added, and adds through both.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SECS=${2:-5}
source "$(dirname "$0")/lista_bench_lib.bash"
need_tools bench_lista wrk nginx curl




# wrk's requests per second, and its line of errors or non-2xx answers if any.
rate() {  # rate LABEL wrk-arguments...
  local label=$1 out
  shift
  out=$(wrk -t2 -c8 -d"${SECS}s" "$@")
  printf '%-48s %10s req/s\n' "$label" "$(awk '/Requests\/sec/ { print $2 }' <<<"$out")"
  grep -E 'Non-2xx|Socket errors|answers:' <<<"$out" | sed 's/^/    /' || true
}

fill() {  # fill URL: 100 results through the API
  local line
  while read -r line; do
    curl -s -o /dev/null -H 'Content-Type: application/json' -d "$line" "${1}api/tulos"
  done <"$work/fill.jsonl"
}

whole_list() {  # whole_list URL: the JSON's pages one after another
  local first=0 page
  while :; do
    page=$(curl -s "${1}api/lista?alku=$first")
    echo "$page"
    (($(grep -o '"place"' <<<"$page" | wc -l) < 1000)) && break
    first=$((first + 1000))
  done
}

rows() {  # rows URL: results on the list (each name its own place)
  whole_list "$1" | grep -o '"place"' | wc -l
}

# Every 201 answer has its row, and no more rows came than the answers and
# the requests wrk left unanswered at its end (one per connection).
check_rows() {  # check_rows BEFORE AFTER DOUBLED WRK-OUTPUT
  local created
  created=$(sed -n 's/.*answers: 201 \([0-9]*\).*/\1/p' <<<"$4")
  echo "    rows: $1 before, $2 after, $3 doubled; 201 answers: $created"
  if (($2 - $1 < created || $2 - $1 > created + 8 || $3 != 0)); then
    echo "    LOST OR DOUBLED RESULTS" >&2
    exit 1
  fi
}

"$BUILD/bench/lista_bodies" 100 0 >"$work/fill.jsonl"
"$BUILD/bench/lista_bodies" 300000 1000 >"$work/load.jsonl"
"$BUILD/bench/lista_bodies" 300000 1000000 >"$work/load-pg.jsonl"
refused_json='{"name":"X","country":3,"centimetres":8579,"code":"30CH4-9AZZR"}'
refused_form='nimi=X&maa=3&pituus=85%2C79&koodi=30CH4-9AZZR'

echo "== SQLite, one process"
start_lista "$work/lista.sqlite"
sqlite_url=$URL
fill "$URL"
curl -s "$URL" >"$work/page.html"
serve_static "$work/page.html"
echo "page: $(wc -c <"$work/page.html") bytes, $(rows "$URL") results"
rate "list page, vartola-lista (SQLite)" "$URL"
rate "the same page, nginx static file" "$NGINX_URL"
rate "list page, vartola-lista again" "$URL"
rate "GET /api/lista" "${URL}api/lista"
POST_PATH=/api/tulos POST_BODY=$refused_json POST_TYPE=application/json \
  rate "API refusal (422, code not bound)" -s "$top/bench/lista_post.lua" "$URL"
POST_PATH=/lisaa POST_BODY=$refused_form POST_TYPE=application/x-www-form-urlencoded \
  rate "form refusal (422, code not bound)" -s "$top/bench/lista_post.lua" "$URL"
before=$(rows "$URL")
out=$(BODIES=$work/load.jsonl THREADS=2 rate "adds, 8 clients at once (SQLite)" \
  -s "$top/bench/lista_add.lua" "$URL")
echo "$out"
doubled=$(whole_list "$URL" | grep -o '"name":"[^"]*"' | sort | uniq -d | wc -l)
check_rows "$before" "$(rows "$URL")" "$doubled" "$out"

echo "== PostgreSQL, two processes"
start_postgres "$work/postgres"
start_lista "$POSTGRES_URL"
pg_a=$URL
start_lista "$POSTGRES_URL"
pg_b=$URL
fill "$pg_a"
curl -s "$pg_b" >/dev/null
rate "list page, one process (PostgreSQL)" "$pg_a"
wrk -t2 -c8 -d"${SECS}s" "$pg_b" >"$work/wrk-b.txt" &
b_wrk=$!
a=$(wrk -t2 -c8 -d"${SECS}s" "$pg_a" | awk '/Requests\/sec/ { print $2 }')
wait $b_wrk
b=$(awk '/Requests\/sec/ { print $2 }' "$work/wrk-b.txt")
printf '%-48s %10s req/s (%s + %s)\n' "list page, two processes at once" \
  "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a + b }')" "$a" "$b"
# How soon B's kept page shows what A added: NOTIFY, then B reads again.
line=$("$BUILD/bench/lista_bodies" 1 5000000)
start_ns=$(date +%s%N)
curl -s -o /dev/null -H 'Content-Type: application/json' -d "$line" "${pg_a}api/tulos"
for k in $(seq 2000); do
  curl -s "$pg_b" | grep -q 'B5000000' && break
done
echo "    B showed A's new result after $((($(date +%s%N) - start_ns) / 1000000)) ms ($k reads)"
before=$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) FROM tulos')
out=$(BODIES=$work/load-pg.jsonl THREADS=2 rate "adds, 8 clients at once (PostgreSQL, one process)" \
  -s "$top/bench/lista_add.lua" "$pg_a")
echo "$out"
check_rows "$before" "$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) FROM tulos')" \
  "$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) - count(DISTINCT name) FROM tulos')" "$out"
# Both processes at once, 4 clients each, on the same list.
before=$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) FROM tulos')
"$BUILD/bench/lista_bodies" 300000 2000000 >"$work/load-b.jsonl"
"$BUILD/bench/lista_bodies" 300000 3000000 >"$work/load-c.jsonl"
BODIES=$work/load-b.jsonl THREADS=2 wrk -t2 -c4 -d"${SECS}s" -s "$top/bench/lista_add.lua" "$pg_b" \
  >"$work/wrk-add-b.txt" &
b_wrk=$!
a_out=$(BODIES=$work/load-c.jsonl THREADS=2 wrk -t2 -c4 -d"${SECS}s" -s "$top/bench/lista_add.lua" \
  "$pg_a")
wait $b_wrk
a_rate=$(awk '/Requests\/sec/ { print $2 }' <<<"$a_out")
b_rate=$(awk '/Requests\/sec/ { print $2 }' "$work/wrk-add-b.txt")
printf '%-48s %10s req/s (%s + %s)\n' "adds, two processes, 4 clients each" \
  "$(awk -v a="$a_rate" -v b="$b_rate" 'BEGIN { printf "%.2f", a + b }')" "$a_rate" "$b_rate"
created=$(($(sed -n 's/.*answers: 201 \([0-9]*\).*/\1/p' <<<"$a_out") +
  $(sed -n 's/.*answers: 201 \([0-9]*\).*/\1/p' "$work/wrk-add-b.txt")))
check_rows "$before" "$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) FROM tulos')" \
  "$(psql -qtAX "$POSTGRES_URL" -c 'SELECT count(*) - count(DISTINCT name) FROM tulos')" \
  "answers: 201 $created"
