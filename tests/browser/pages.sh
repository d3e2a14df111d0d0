#!/bin/bash
# The list's pages in headless Chromium, on one store:
#
#   pages.sh BUILD sqlite|postgres|proxy [SHOTS_DIR] [SOURCE_DIR]
#
# proxy: as it will run, the packaging's nginx site in front of two
# processes of vartola-lista on one PostgreSQL database.
#
# A competition is played headless with a fixed clock; its human entry of
# "lista.dat" is added through the form of a freshly started vartola-lista
# (on a new SQLite file, or on a PostgreSQL server started here as an
# unprivileged user), then the refusals are tried. Also: the limit of tries
# per address, and `vartola-lista add --from` on the game folder.
set -euo pipefail
BUILD=$1
STORE=$2
SHOTS=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
SOURCE=${4:-$here/../..}
if [[ $STORE == proxy && ! -f $SOURCE/packaging/lista/nginx-vartola-lista.conf ]]; then
  echo "SKIP: no nginx site in $SOURCE/packaging/lista" >&2
  exit 77
fi
source "$here/postgres.bash"

for tool in chromium chromedriver; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
chmod 755 "$work"  # the database's owner walks through it
pids=()
cleanup() {
  local p
  # nginx runs under its owner's name, a child of the one we started.
  [[ -f $work/nginx/nginx.pid ]] && kill "$(cat "$work/nginx/nginx.pid")" 2>/dev/null || true
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  # A browser that outlived its session (a test that crashed): ours by its profile.
  for p in $(pgrep -f -- "--user-data-dir=$work/profile" || true); do
    kill "$p" 2>/dev/null || true
  done
  stop_postgres
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts vartola-lista with the given options; sets URL.
start_lista() {
  local out=$work/lista-$RANDOM.out
  : >"$out"  # read below before the program may have opened it
  "$BUILD/vartola-lista" "$@" >"$out" 2>"$out.err" &
  pids+=($!)
  local k
  for k in $(seq 100); do
    URL=$(head -1 "$out")
    [[ $URL == http://127.0.0.1:*/ ]] && return 0
    sleep 0.1
  done
  fail "vartola-lista did not start: $(cat "$out.err")"
}

# A free port of loopback, for a program that cannot pick its own.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Two processes of the list on one database, behind the packaging's nginx
# site with its ports made ours; sets URL to nginx's and LISTA_URLS to the
# processes' own.
start_behind_nginx() {
  local site=$SOURCE/packaging/lista/nginx-vartola-lista.conf proxy_option=() k
  [[ -f $site ]] || fail "no nginx site at $site"
  local nginx
  nginx=$(command -v nginx || echo /usr/sbin/nginx)
  [[ -x $nginx ]] || fail "nginx is not installed"
  local help
  help=$("$BUILD/vartola-lista" --help 2>&1 || true)
  [[ $help == *--trusted-proxy* ]] && proxy_option=(--trusted-proxy 127.0.0.1)
  LISTA_URLS=()
  LISTA_PORTS=()
  for k in 1 2; do
    start_lista --db "$1" --listen 127.0.0.1:0 "${proxy_option[@]}"
    LISTA_URLS+=("$URL")
    LISTA_PORTS+=("$(sed 's|.*:\([0-9]*\)/$|\1|' <<<"$URL")")
  done
  local dir=$work/nginx nginx_port
  nginx_port=$(free_port)
  mkdir -p "$dir/logs" "$dir/temp"
  # The site as shipped but for its ports: its two server lines ours, and
  # nginx on a free port of loopback.
  awk -v one="${LISTA_PORTS[0]}" -v two="${LISTA_PORTS[1]}" -v own="$nginx_port" '
    /^[ \t]*server 127\.0\.0\.1:[0-9]+;/ { n++; sub(/:[0-9]+;/, ":" (n == 1 ? one : two) ";") }
    /^[ \t]*listen [0-9]+;/ { sub(/listen [0-9]+;/, "listen 127.0.0.1:" own ";") }
    { print }' "$site" >"$dir/site.conf"
  grep -q "server 127.0.0.1:${LISTA_PORTS[1]};" "$dir/site.conf" &&
    grep -q "listen 127.0.0.1:$nginx_port;" "$dir/site.conf" ||
    fail "the site's ports were not found: $(cat "$dir/site.conf")"
  cat >"$dir/nginx.conf" <<END
worker_processes 1;
error_log $dir/logs/error.log;
pid $dir/nginx.pid;
events { worker_connections 256; }
http {
  log_format upstream '\$upstream_addr \$status';
  access_log $dir/logs/access.log upstream;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  include $dir/site.conf;
}
END
  [ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$dir"
  as_owner "$nginx" -p "$dir" -c "$dir/nginx.conf" -g 'daemon off;' 2>"$dir/logs/start.log" &
  pids+=($!)
  URL=http://127.0.0.1:$nginx_port/
  for k in $(seq 100); do
    curl -s -o /dev/null "$URL" && return 0
    sleep 0.1
  done
  fail "nginx did not start: $(cat "$dir/logs/start.log" "$dir/logs/error.log")"
}

# The competition.
game=$work/game
mkdir -p "$game"
cp "$BUILD/game/Logo.kuv" "$game/"
printf '#!/bin/sh\n' >"$game/loppu.exe" && chmod +x "$game/loppu.exe"
printf ' 1 \r\n' >"$game/a.dat"
printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
  >"$game/tiedot.dat"
"$BUILD/vartola-run" --follow --clock 36000 --dir "$game" --keys "$here/competition.keys" peli \
  >"$work/game.log" || [ $? = 3 ]
grep -q '^start loppu' "$work/game.log" || fail "the competition did not end: $(tail "$work/game.log")"
# The human entry: four lines, name quoted, country, centimetres, code quoted.
read -r TRUE_NAME TRUE_COUNTRY TRUE_CM TRUE_CODE < <(
  tr -d '\r"' <"$game/lista.dat" | paste - - - - | awk '$1 != "CPU" { print $1, $2, $3, $4; exit }')
[[ -n ${TRUE_CODE:-} ]] || fail "no human entry in lista.dat: $(cat "$game/lista.dat")"
echo "the game's result: $TRUE_NAME $TRUE_COUNTRY $TRUE_CM $TRUE_CODE"
# As the notice shows it: two groups of five.
TRUE_CODE=${TRUE_CODE:0:5}-${TRUE_CODE:5}

if [[ $STORE != sqlite ]]; then
  start_postgres "$work/postgres"
  DB=$POSTGRES_URL
  # The stores' own tests, on this server too.
  VARTOLA_TEST_POSTGRES=$DB "$BUILD/tests/test_lista" --gtest_filter='Stores/*postgres' \
    --gtest_brief=1
  psql -q -X "$DB" -c 'DROP TABLE tulos'  # the service makes its own
else
  DB=$work/lista.sqlite
fi

if [[ $STORE == proxy ]]; then
  start_behind_nginx "$DB"
else
  start_lista --db "$DB" --listen 127.0.0.1:0
fi
: >"$work/chromedriver.log"
chromedriver --port=0 >"$work/chromedriver.log" 2>&1 &
pids+=($!)
for k in $(seq 100); do
  DRIVER_PORT=$(sed -n 's/.*started successfully on port \([0-9]*\).*/\1/p' "$work/chromedriver.log")
  [[ -n $DRIVER_PORT ]] && break
  sleep 0.1
done
[[ -n ${DRIVER_PORT:-} ]] || fail "chromedriver did not start: $(cat "$work/chromedriver.log")"

LISTA_URL=$URL LISTA_DB=$DB WEBDRIVER_URL=http://127.0.0.1:$DRIVER_PORT \
  BROWSER_PROFILE=$work/profile LISTA_SHOTS=$SHOTS \
  TRUE_NAME=$TRUE_NAME TRUE_COUNTRY=$TRUE_COUNTRY TRUE_CM=$TRUE_CM TRUE_CODE=$TRUE_CODE \
  VARTOLA_TEST_POSTGRES=${POSTGRES_URL:-} \
  "$BUILD/tests/test_browser" --gtest_brief=1

# The same store through the API: the browser's two results, the game's
# with its own numbers.
list=$(curl -s "${URL}api/lista")
[[ $(grep -o '"place"' <<<"$list" | wc -l) == 2 ]] || fail "the API's list: $list"
[[ $list == *'"name":"'$TRUE_NAME'","country":'$TRUE_COUNTRY',"centimetres":'$TRUE_CM',"code":"'${TRUE_CODE/-/}'"'* ]] ||
  fail "the API's list: $list"

# Behind nginx: each process has the list, whichever took the results, and
# nginx shared the requests between the two.
if [[ $STORE == proxy ]]; then
  for direct in "${LISTA_URLS[@]}"; do
    [[ $(curl -s "${direct}api/lista") == "$list" ]] || fail "$direct has another list"
  done
  for port in "${LISTA_PORTS[@]}"; do
    grep -q "^127.0.0.1:$port " "$work/nginx/logs/access.log" ||
      fail "nginx sent nothing to $port: $(sort "$work/nginx/logs/access.log" | uniq -c)"
  done
fi

# The API's answers: the same code again 409, a changed length 422, a body
# that is not JSON 400, an oversized one 413; each with its message, and
# nothing written.
api() {  # api EXPECTED_STATUS BODY
  local status
  status=$(curl -s -o "$work/api.json" -w '%{http_code}' -H 'Content-Type: application/json' \
    --data-binary "$2" "${URL}api/tulos")
  [[ $status == "$1" ]] || fail "POST /api/tulos $2: $status $(cat "$work/api.json")"
  grep -q '^{"error":"' "$work/api.json" || fail "POST /api/tulos: $(cat "$work/api.json")"
}
true_body='{"name":"'$TRUE_NAME'","country":'$TRUE_COUNTRY',"centimetres":'$TRUE_CM',"code":"'$TRUE_CODE'"}'
api 409 "$true_body"
grep -q 'jo listalla' "$work/api.json" || fail "409: $(cat "$work/api.json")"
api 422 "${true_body/\"centimetres\":$TRUE_CM/\"centimetres\":$((TRUE_CM + 1))}"
grep -q 'toisen pituuden' "$work/api.json" || fail "422: $(cat "$work/api.json")"
api 400 'name=MATTI'
api 413 "{\"name\":\"$(head -c 5000 /dev/zero | tr '\0' A)\"}"
[[ $(grep -o '"place"' <<<"$(curl -s "${URL}api/lista")" | wc -l) == 2 ]] ||
  fail "a refused API call was written"

# `add` from a terminal: the game's result is there already (status 0); a
# changed length is refused with the page's message (status 1).
out=$("$BUILD/vartola-lista" add "$TRUE_NAME" "$TRUE_COUNTRY" "${TRUE_CM:0:-2},${TRUE_CM: -2}" \
  "$TRUE_CODE" --url "$URL") || fail "add: $out"
[[ $out == *"jo listalla"* ]] || fail "add: $out"
status=0
out=$("$BUILD/vartola-lista" add "$TRUE_NAME" SUOMI 99,99 "$TRUE_CODE" --url "$URL") || status=$?
[[ $status == 1 && $out == *"toisen pituuden"* ]] || fail "add of a changed length: $status $out"

# `add --from` the game folder: its one human entry is there already; the
# address from VARTOLA_LISTA.
out=$(VARTOLA_LISTA=$URL "$BUILD/vartola-lista" add --from "$game") ||
  fail "add --from: $out"
[[ $out == *"jo listalla"* ]] || fail "add --from: $out"
# A FIFO at the list's name is refused at once, not waited on.
mkdir "$work/fifo" && mkfifo "$work/fifo/lista.dat"
status=0
out=$(timeout 10 "$BUILD/vartola-lista" add --from "$work/fifo" --url "$URL" 2>&1) || status=$?
[[ $status == 1 && $out == *"not a regular file"* ]] || fail "add --from a FIFO: $status $out"
# A damaged list and a folder with none are said so, with status 1.
mkdir "$work/damaged"
head -c 200 "$game/lista.dat" >"$work/damaged/lista.dat"
printf 'X\r\n' >>"$work/damaged/lista.dat"
status=0
out=$("$BUILD/vartola-lista" add --from "$work/damaged" --url "$URL" 2>&1) || status=$?
[[ $status == 1 && $out == *"damaged"* ]] || fail "add --from a damaged list: $status $out"
status=0
out=$("$BUILD/vartola-lista" add --from "$work" --url "$URL" 2>&1) || status=$?
[[ $status == 1 && $out == *"not there"* ]] || fail "add --from a folder without: $status $out"
# No list to answer: said in Finnish.
status=0
out=$("$BUILD/vartola-lista" add "$TRUE_NAME" 3 1,00 "$TRUE_CODE" --url http://127.0.0.1:1/) ||
  status=$?
[[ $status == 1 && $out == *"yhteys ei auennut"* ]] || fail "add with no list: $status $out"

# The limit of tries per address, on a service of its own: the third try
# in a minute is refused with 429 and its message, the list unchanged.
start_lista --db "$work/limit.sqlite" --listen 127.0.0.1:0 --limit 2
for k in 1 2 3; do
  status=$(curl -s -o "$work/try.json" -w '%{http_code}' -H 'Content-Type: application/json' \
    -d '{"name":"A","country":1,"centimetres":8000,"code":"2TCH5-HAV0G"}' "${URL}api/tulos")
done
[[ $status == 429 ]] || fail "the third try: $status $(cat "$work/try.json")"
grep -q 'Liian monta yritystä' "$work/try.json" || fail "the third try: $(cat "$work/try.json")"
[[ $(curl -s "${URL}api/lista") == '[]' ]] || fail "a refused try was written"

# SIGTERM ends the service cleanly.
kill -TERM "${pids[-1]}"
wait "${pids[-1]}" || fail "vartola-lista ended with $? on SIGTERM"
unset 'pids[-1]'
echo "pages on $STORE: all passed"
