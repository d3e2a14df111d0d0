#!/bin/bash
# The results list under hostile load and quiet, on loopback only, its load
# from processes apart from the service; bounded in count and time:
#
#   bench_lista_hostile.sh BUILD_DIR [IDLE [TRICKLE [GETS]]]
#
# - a list of 1 000 results; IDLE (10 000) kept-alive idle connections and
#   TRICKLE (1 000) connections trickling a request a byte every 2 s held
#   open, while GETS (1 000) normal GETs of / at 10 a second are timed:
#   their p99 (goal: under 50 ms) and the service's memory (goal: under 200 MB);
# - quiet, the list page / beside nginx serving the same page as a file,
#   wrk -t4 -c8, the median of three runs each (goal: at least 0.9 of nginx).
set -euo pipefail
BUILD=$(cd "$1" && pwd)
IDLE=${2:-10000}
TRICKLE=${3:-1000}
GETS=${4:-1000}
source "$(dirname "$0")/lista_bench_lib.bash"
need_tools bench_lista_hostile wrk nginx curl python3
# The held connections need open files: the soft limit up to the hard one.
ulimit -n "$(ulimit -Hn)"
need=$((IDLE + TRICKLE + 200))
(($(ulimit -n) >= need)) || { echo "bench_lista_hostile: needs $need open files" >&2; exit 1; }

start_lista "$work/lista.sqlite"
lista=$PID
port=${URL#http://127.0.0.1:}
port=${port%/}

"$BUILD/bench/lista_bodies" 1000 0 >"$work/fill.jsonl"
python3 "$top/bench/lista_hostile.py" fill "$URL" "$work/fill.jsonl"
curl -s "$URL" >"$work/page.html"
echo "list page: $(wc -c <"$work/page.html") bytes, $(curl -s "${URL}api/lista" | grep -o '"place"' | wc -l) results"
rss() { awk '/^VmRSS/ { printf "%.1f MB", $2 / 1024 }' "/proc/$lista/status"; }
echo "service memory, quiet: $(rss)"

echo "== under load: $IDLE idle and $TRICKLE trickling connections, $GETS GETs at 10/s"
python3 "$top/bench/lista_hostile.py" hold "$port" "$IDLE" "$TRICKLE" $((GETS / 10 + 25)) \
  >"$work/hold.log" 2>&1 &
hold=$!
pids+=($hold)
sleep 20  # all connections opened
echo "open connections to the service: $(ss -Htn state established "( sport = :$port )" | wc -l)"
python3 "$top/bench/lista_hostile.py" probe "$URL" "$GETS" 10 &
probe=$!
peak=0
while kill -0 $probe 2>/dev/null; do
  now=$(awk '/^VmRSS/ { print $2 }' "/proc/$lista/status")
  ((now > peak)) && peak=$now
  sleep 1
done
wait $probe
echo "open connections at the end: $(ss -Htn state established "( sport = :$port )" | wc -l)"
echo "service memory under load: peak $((peak / 1024)) MB; $(awk '/^VmHWM/ { printf "high-water %.1f MB", $2 / 1024 }' "/proc/$lista/status")"
kill $hold 2>/dev/null || true
wait $hold 2>/dev/null || true
tail -1 "$work/hold.log"
sleep 2

echo "== quiet: / at 1 000 results beside nginx serving it as a file, wrk -t4 -c8, median of 3"
serve_static "$work/page.html"
rate() { wrk -t4 -c8 -d5s "$1" | awk '/Requests\/sec/ { print $2 }'; }
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
ours=() theirs=()
for k in 1 2 3; do
  ours+=("$(rate "$URL")")
  theirs+=("$(rate "$NGINX_URL")")
done
o=$(median "${ours[@]}")
n=$(median "${theirs[@]}")
echo "vartola-lista: ${ours[*]} req/s, median $o"
echo "nginx:         ${theirs[*]} req/s, median $n"
awk -v o="$o" -v n="$n" 'BEGIN { printf "ratio: %.2f of nginx\n", o / n }'
