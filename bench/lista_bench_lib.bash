# Helpers of the list's benchmarks (sourced): the tools they need, a scratch
# folder, and the service started on a free port, all ended on exit.
#
# Sets top (the repository) and work (the scratch folder); needs BUILD.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/tests/browser/postgres.bash"

need_tools() {  # need_tools NAME TOOL...: ends the benchmark if one is missing
  local name=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is not installed" >&2; exit 1; }
  done
}

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  stop_postgres
  rm -rf "$work"
}
trap cleanup EXIT

start_lista() {  # start_lista DB: sets URL and PID
  local out=$work/lista-$RANDOM.out k
  "$BUILD/vartola-lista" --db "$1" --listen 127.0.0.1:0 --limit 1000000 >"$out" 2>"$out.err" &
  PID=$!
  pids+=($PID)
  for k in $(seq 100); do
    URL=$(head -1 "$out")
    [[ $URL == http://127.0.0.1:*/ ]] && return 0
    sleep 0.1
  done
  echo "vartola-lista did not start: $(cat "$out.err")" >&2
  exit 1
}

# serve_static PAGE: nginx serves the file PAGE as /index.html; sets
# NGINX_URL. Its port is below the ephemeral range, which held connections
# of a benchmark may fill.
serve_static() {
  local try port pid
  mkdir -p "$work/static" "$work/tmp"
  cp "$1" "$work/static/index.html"
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 12000))
    (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && continue
    cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/tmp;
  server {
    listen 127.0.0.1:$port;
    root $work/static;
    location / { default_type "text/html; charset=utf-8"; }
  }
}
CONF
    [ "$(id -u)" -eq 0 ] && sed -i '1i user nobody nogroup;' "$work/nginx.conf"
    nginx -c "$work/nginx.conf" -p "$work" &
    pid=$!
    sleep 0.5
    kill -0 $pid 2>/dev/null && break
  done
  pids+=($pid)
  NGINX_URL=http://127.0.0.1:$port/index.html
  cmp -s <(curl -s "$NGINX_URL") "$1" || { echo "nginx does not serve the page" >&2; exit 1; }
}
