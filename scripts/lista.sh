#!/usr/bin/env bash
# Builds the results list service and starts it in the current folder on
# its embedded default store, lista.sqlite, at http://127.0.0.1:8070/ (its
# first line of output is its address). Other options go to vartola-lista.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTOLA_BUILD:-$top/build}

"$top/scripts/install-deps.sh" >&2
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$build" -j"$(nproc)" --target vartola-lista >&2
exec "$build/vartola-lista" "$@"
