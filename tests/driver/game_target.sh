#!/bin/bash
# The game folder's own target builds the five programs and the title picture
# and nothing of the tests, the tools or the benchmarks: the quick first
# start depends on it. Read from the build rules of a fresh configuration.
set -euo pipefail
source "$(dirname "$0")/driver_lib.bash"
top=$(cd "$(dirname "$0")/../.." && pwd)

cmake -S "$top" -B "$WORK/build" -G "Unix Makefiles" >/dev/null
rules=$WORK/build/CMakeFiles/Makefile2
# Every target that "game" needs, following the rules' dependencies.
needed=$(awk -F': ' '
  /^[^ \t#]+\.dir\/all: / { deps[$1] = deps[$1] " " $2 }
  END {
    todo[1] = "CMakeFiles/game.dir/all"; n = 1
    while (n > 0) {
      t = todo[n--]
      if (t in seen) continue
      seen[t] = 1
      k = split(deps[t], d, " ")
      for (i = 1; i <= k; ++i) todo[++n] = d[i]
    }
    for (t in seen) { sub(/\.dir\/all$/, "", t); sub(/.*\//, "", t); print t }
  }' "$rules" | sort)

for target in varto nimet peli loppu lue logo; do
  grep -qx "$target" <<<"$needed" || fail "game does not build $target"
done
unwanted=$(grep -E '^(test_|bench|vartola-run$|vartola-throw$|fuzz)' <<<"$needed" || true)
[ -z "$unwanted" ] || fail "game builds more than the game: $unwanted"
echo ok
