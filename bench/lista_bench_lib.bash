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
