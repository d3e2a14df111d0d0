#!/bin/bash
# The processor at rest: % of a core at each wait of the programs for a key,
# measured under Xvfb from /proc/PID/schedstat (time on the processor, to the
# ns), beside a bare loop that sleeps 1/70 s at a time in the same run (what
# a wait that wakes at every refresh costs at the least on this machine).
# Each figure: RUNS runs (default 3) of 5 s, from 4 s after the keys (the
# end screen's notice has climbed into place by then).
#   title, set-up typing, country choice, end screen, manual   pure key waits
#   the game's card    its countdown and wind move twice a second
#   the game's results after a whole competition (one run: it takes minutes)
# Other work on the machine moves every figure: compare only one run's.
# Usage: bench/bench_rest.sh BUILD_DIR [RUNS]
source "$(dirname "$0")/../tests/e2e/window_lib.bash"
source "$(dirname "$0")/../tests/e2e/game_lib.bash"
RUNS=${2:-3}
GAME=$BUILD/game
start_xvfb 83

cpu_of() {  # cpu_of PID SECONDS: % of a core over SECONDS
  local s1 s2
  s1=$(cut -d' ' -f1 "/proc/$1/schedstat")
  sleep "$2"
  s2=$(cut -d' ' -f1 "/proc/$1/schedstat")
  awk -v s=$((s2 - s1)) -v t="$2" 'BEGIN { printf "%.3f", s / 1e7 / t }'
}
stats() {  # stats VALUES...: "median M (min A, max B, N runs)"
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { printf "median %.3f (min %.3f, max %.3f, %d runs)", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
folder() {  # a fresh game folder with a start marker and five players
  rm -rf "$WORK/game"
  mkdir "$WORK/game"
  for file in varto nimet peli loppu lue; do ln -s "$GAME/$file" "$WORK/game/$file"; done
  cp "$GAME/Logo.kuv" "$WORK/game/"
  printf ' 1 \r\n' >"$WORK/game/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 5 \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 7 \r\n' \
    >"$WORK/game/tiedot.dat"
}
at_wait() {  # at_wait PROGRAM KEYS...: the program's CPU at its wait after the keys
  local program=$1 pid
  shift
  folder
  (cd "$WORK/game" && exec "./$program" >/dev/null 2>&1) &
  pid=$!
  STARTED+=("$pid")
  find_window "Vartola 2000 - $program" || return
  focus
  (($#)) && xdotool key --delay 50 "$@"
  sleep 4
  cpu_of "$pid" 5
  kill "$pid" 2>/dev/null
  wait_exit "$pid" 10 >/dev/null
}

echo "== % of a core, $RUNS runs of 5 s each"
waits=(
  "bare loop sleeping 1/70 s|"
  "title|varto F1"
  "set-up typing|nimet"
  "set-up country choice|nimet m a t t i Return"
  "end screen|loppu"
  "manual page|lue"
  "the game's card|peli"
)
for entry in "${waits[@]}"; do
  IFS='|' read -r name what <<<"$entry"
  runs=()
  for ((i = 0; i < RUNS; i++)); do
    if [[ -z $what ]]; then
      perl -e 'select(undef, undef, undef, 1 / 70) while 1' &
      pid=$!
      STARTED+=("$pid")
      sleep 2
      runs+=("$(cpu_of "$pid" 5)")
      kill "$pid"
      wait "$pid" 2>/dev/null
    else
      # shellcheck disable=SC2086
      runs+=("$(at_wait $what)")
    fi
  done
  printf '%-28s %s\n' "$name:" "$(stats "${runs[@]}")"
done

if [[ ${VARTOLA_BENCH_RESULTS:-1} == 1 ]]; then
  # The results: a whole competition in the window with no key pressed (the
  # person's time runs out at every card, the computer players throw), about
  # three minutes; the results stand when two screenshots 3 s apart agree.
  folder
  (cd "$WORK/game" && exec ./peli >/dev/null 2>&1) &
  pid=$!
  STARTED+=("$pid")
  find_window "Vartola 2000 - peli" || finish
  sleep 100
  shot "$WORK/a.png"
  for ((i = 0; i < 60; i++)); do
    sleep 3
    shot "$WORK/b.png"
    cmp -s <(convert "$WORK/a.png" rgb:-) <(convert "$WORK/b.png" rgb:-) && break
    mv "$WORK/b.png" "$WORK/a.png"
  done
  ((i < 60)) || { fail "the results never stood"; finish; }
  printf '%-28s %s\n' "the game's results:" "$(cpu_of "$pid" 5)"
fi
finish
  focus
  play_competition "$WORK/game" >/dev/null 2>&1 || true
  printf '%-28s %s\n' "the game's results:" "$(cpu_of "$RUN_PID" 5)"
fi
finish
