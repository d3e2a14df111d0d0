# Helpers of the road tests that play a whole competition in the window
# (sourced after window_lib.bash, not a test of its own).
#
# The programs run with the recorder window_trace.so: the wall clock held at
# TRACE_CLOCK, so that the game's generator is seeded as a headless run with
# `--clock TRACE_CLOCK` seeds it; every key logged with the poll that took it
# and the refresh tick it arrived in; the program stopped at chosen polls to
# be photographed, the time it stands still hidden from it. replay_script
# turns the log into a key script that gives a headless run the same keys at
# the same ticks (in the competition) or polls (in the key waits) and snaps
# where the window was photographed.

TRACE_SO=$BUILD/window_trace.so
[[ -f $TRACE_SO ]] || { echo "FAIL: $TRACE_SO is not built" >&2; exit 1; }
TRACE=$WORK/trace.log
TRACE_STOP=$WORK/trace.stop
TRACE_CLOCK=36000  # 10:00:00, on a boundary of the seed's 1/32 s steps
SHOTS=$WORK/shots
mkdir -p "$SHOTS"
# The card's row with the player's name (320x200 pixels: W H X Y).
CARD_NAME_ROW=120x9+100+54

# The command that runs a program with the recorder: "${TRACED[@]}" PROGRAM.
TRACED=(env LD_PRELOAD="$TRACE_SO" VARTOLA_TRACE_LOG="$TRACE" VARTOLA_TRACE_STOP="$TRACE_STOP"
  VARTOLA_TRACE_CLOCK="$TRACE_CLOCK" TZ=UTC0)

# stop_shot NAME: the program stops at its next poll; the window is
# photographed as $SHOTS/NAME.png, and the program goes on. A loaded machine
# may take long to reach the poll: it is waited for, up to half a minute.
stop_shot() {
  local name=$1 i pid=
  # Named beside and renamed, so that a poll never finds the file still empty.
  echo "$name" >"$TRACE_STOP.new" && mv "$TRACE_STOP.new" "$TRACE_STOP"
  for ((i = 0; i < 1500; i++)); do
    pid=$(awk -v n="$name" '$1 == "stop" && $4 == n { print $5 }' "$TRACE")
    [[ -n $pid && $(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) == T ]] && break
    pid=
    sleep 0.02
  done
  if [[ -z $pid ]]; then
    rm -f "$TRACE_STOP"
    fail "the program did not stop for '$name'"
    return 1
  fi
  shot "$SHOTS/$name.png"
  kill -CONT "$pid"
}

# name_row PICTURE OUT: the card's name row of a picture of the graphics
# screen (a headless snapshot or a screenshot of the window).
name_row() {
  convert "$1" -sample 320x200! -crop "$CARD_NAME_ROW" +repage "$2"
}

# wait_card REFERENCE [SECONDS]: waits until the window shows a player card
# with the name row of the reference snapshot (the human's turn).
wait_card() {
  local i limit=${2:-90} differ
  name_row "$1" "$WORK/card_row.png"
  for ((i = 0; i < limit * 4; i++)); do
    shot "$WORK/waiting.png"
    name_row "$WORK/waiting.png" "$WORK/waiting_row.png"
    differ=$(compare -metric AE -fuzz 3% "$WORK/waiting_row.png" "$WORK/card_row.png" null: 2>&1)
    [[ $differ == 0 ]] && return 0
    sleep 0.25
  done
  fail "the human's player card did not come within ${limit}s"
  return 1
}

# replay_script PROGRAM [NTH]: the key script of the NTH (1st unless told)
# run of PROGRAM in the log. It ends after the last key: the program goes on
# by itself from there.
#
# A program that keeps real time (it asks for the refresh ticks: peli's
# competition) is repeated tick for tick, as the headless run plays one tick
# a frame: a key goes in on its tick's frame, and a stop's snapshot is taken
# at the frame that shows the ticks the window had drawn. Headless, peli's
# first tick is taken after one frame (the change to the graphics mode), the
# window's one before the tick it first asked for. What comes after its last
# question (the key waits of the results) and a program that never asks are
# repeated poll for poll, the first of it once the program has gone on far
# enough to stand in that wait.
replay_script() {
  awk -v program="$1" -v nth="${2:-1}" '
    function wait(kind, count) { if (count > 0) print kind, count }
    $1 == "start" { inside = $2 ~ ("/" program "$") && ++seen == nth; next }
    !inside { next }
    { line[++n] = $0 }
    $1 == "tick" { if (!asked) first_tick = $3 + 0; asked = 1; last_poll = $2 + 0 }
    END {
      # The ticks of the competition, put in the order of their frames.
      frame = 0; prev = 0; m = 0
      for (i = 1; i <= n; i++) {
        split(line[i], f, " ")
        if (f[1] == "tick" || !asked || f[2] + 0 > last_poll) continue
        if (f[1] == "key") { at[++m] = f[3] - first_tick + 2; what[m] = "key " f[4] }
        if (f[1] == "stop") { at[++m] = f[3] - first_tick + 2; what[m] = "snap " f[4] }
      }
      for (i = 2; i <= m; i++) {
        for (j = i; j > 1 && at[j - 1] > at[j]; j--) {
          t = at[j]; at[j] = at[j - 1]; at[j - 1] = t
          t = what[j]; what[j] = what[j - 1]; what[j - 1] = t
        }
      }
      for (i = 1; i <= m; i++) { wait("frames", at[i] - frame); if (at[i] > frame) frame = at[i]; print what[i] }
      # The key waits after it, poll for poll.
      after = asked
      for (i = 1; i <= n; i++) {
        split(line[i], f, " ")
        if (f[1] == "tick" || (asked && f[2] + 0 <= last_poll)) continue
        if (after) { print "polls 100000"; prev = f[1] == "key" ? f[2] - 1 : f[2]; after = 0 }
        if (f[1] == "key") { wait("polls", f[2] - 1 - prev); print "key", f[4]; prev = f[2] - 1 }
        if (f[1] == "stop") { wait("polls", f[2] - prev); print "snap", f[4]; prev = f[2] }
      }
    }' "$TRACE"
}

# same_shots SNAPS_DIR NAME...: each photograph equals its headless snapshot.
same_shots() {
  local snaps=$1 name
  shift
  for name in "$@"; do
    if [[ ! -f $snaps/$name.png ]]; then
      fail "the headless run made no '$name' snapshot"
    elif ! "$BUILD/compare-shot" "$SHOTS/$name.png" "$snaps/$name.png" >"$WORK/compare.out"; then
      fail "$name: the window does not show the headless picture: $(cat "$WORK/compare.out")"
    fi
  done
}

# throw ROUND ARC_S RELEASE_S: the human's throw, at his card: Space for the
# run-up, Space for the arc ARC_S seconds into it, Space to let go RELEASE_S
# later. The window is photographed on the way (ROUND_card, _run, _arc,
# _flight, _result); a key leaves the result.
throw() {
  local round=$1 arc_s=$2 release_s=$3 half
  half=$(awk -v r="$release_s" 'BEGIN { print r / 2 }')
  wait_card "$WORK/competition/card.png" || return 1
  sleep 0.5
  stop_shot "${round}_card"
  xdotool key space
  sleep 2
  stop_shot "${round}_run"
  sleep "$(awk -v a="$arc_s" 'BEGIN { print a - 2 }')"
  xdotool key space
  sleep "$half"
  stop_shot "${round}_arc"
  sleep "$half"
  xdotool key space
  sleep 1.5
  stop_shot "${round}_flight"
  sleep 3.7
  stop_shot "${round}_result"
  xdotool key space
  MOMENTS+=("${round}_card" "${round}_run" "${round}_arc" "${round}_flight" "${round}_result")
}

# play_competition FOLDER: peli has just started in FOLDER, in the focused
# window, with the human as player 1 and four computer players. A whole
# competition is played: three throws of the human at chosen moments, the
# results, the top list and the check-code notice of a long throw; then the
# same keys at the same ticks headless: every photograph equals the headless
# snapshot of its moment, and "lista.dat" and "asetus.dat" equal those of the
# headless game.
play_competition() {
  local folder=$1 run=$WORK/competition
  MOMENTS=()
  # What peli found at its start.
  mkdir -p "$run/replay" "$run/ahead" "$run/card"
  cp "$folder/tiedot.dat" "$folder/a.dat" "$run/replay/"
  cp "$folder/tiedot.dat" "$folder/a.dat" "$run/ahead/"
  cp "$folder/tiedot.dat" "$folder/a.dat" "$run/card/"
  ln -s "$(readlink -f "$folder/loppu")" "$run/replay/loppu"
  printf 'frames 30\nsnap card\nend\n' >"$run/card.keys"
  "$BUILD/vartola-run" --clock "$TRACE_CLOCK" --dir "$run/card" --snaps "$run" \
    --keys "$run/card.keys" peli >/dev/null

  throw 1 4.0 0.6 || return 1  # a good one, at about 36 degrees
  sleep 5
  stop_shot 1_computer  # the second player throws by himself
  MOMENTS+=(1_computer)
  throw 2 3.6 0.45 || return 1  # flatter and shorter
  throw 3 4.7 0.6 || return 1   # the arc begun late: over the line

  # The computer players' last throws follow from the keys so far: a headless
  # run of them shows the results screen that the window will show, and
  # whether a check-code notice follows the top list.
  replay_script peli >"$run/ahead.keys"
  printf 'polls 100000\nsnap results\nkey SPACE\npolls 1000\nkey SPACE\npolls 1000\nsnap notice\nend\n' \
    >>"$run/ahead.keys"
  "$BUILD/vartola-run" --clock "$TRACE_CLOCK" --dir "$run/ahead" --keys "$run/ahead.keys" \
    peli >/dev/null
  shows "$run/ahead/results.png" "the results" 90
  stop_shot results
  xdotool key space
  sleep 0.5
  stop_shot top_list
  xdotool key space
  MOMENTS+=(results top_list)
  if [[ -f $run/ahead/notice.png ]]; then
    sleep 0.5
    stop_shot code_notice  # a throw of 80 m or more
    MOMENTS+=(code_notice)
    xdotool key space
  fi

  replay_script peli >"$run/replay.keys"
  "$BUILD/vartola-run" --clock "$TRACE_CLOCK" --dir "$run/replay" --keys "$run/replay.keys" \
    peli >"$run/replay.out"
  grep -qx 'chain loppu.exe' "$run/replay.out" || fail "the headless game did not end in loppu.exe"
  same_shots "$run/replay" "${MOMENTS[@]}"
  local file
  for file in lista.dat asetus.dat; do
    cmp -s "$folder/$file" "$run/replay/$file" || fail "$file is not that of the headless game"
  done
}

# headless PROGRAM SCRIPT: a run in $WORK/headless.
headless() {
  printf "$2" >"$WORK/keys"
  "$BUILD/vartola-run" --dir "$WORK/headless" --keys "$WORK/keys" "$1" >/dev/null
}

# The headless snapshots of the road's still moments, in $WORK/headless (which
# holds Logo.kuv): the title, the set-up, the end screen standing, the manual.
headless_road_snapshots() {
  # Once the intro has written out every stroke (frame 1362), the title screen
  # no longer depends on when the key came. The first poll after the key is
  # the intro's, which takes it.
  headless varto 'frames 1400\nkey SPACE\npolls 2\nsnap title\nend\n'
  printf ' 1 \r\n' >"$WORK/headless/a.dat"
  headless nimet 'frames 3\nsnap setup\nend\n'
  printf ' 1 \r\n' >"$WORK/headless/a.dat"
  headless loppu 'polls 100\nsnap standing\nend\n'
  headless lue 'polls 2\nsnap manual\nend\n'
  local snap
  for snap in title setup standing manual; do
    [[ -f $WORK/headless/$snap.png ]] || fail "the headless run made no $snap snapshot"
  done
}
