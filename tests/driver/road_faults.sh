#!/bin/bash
# Faults on the road, headless: a read-only game folder, a start marker on a
# full disk, a truncated title picture, missing programs, and a flood of keys.
# Each gives its clear error and loses nothing.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
FIXTURES=$FIXTURES/road  # this script's fixtures

game() {  # game DIR [FILE...]: a game folder holding the given files
  mkdir -p "$1"
  local dir=$1 file
  shift
  for file in "$@"; do
    if [[ $file == Logo.kuv ]]; then
      cp "$BUILD/game/Logo.kuv" "$dir/"
    else
      stand_in_programs "$dir" "$file"
    fi
  done
}
expect_log() {  # expect_log LOG LINE: the run's events hold the line
  grep -qxF "$2" "$1" || fail "$1: no line '$2' in: $(tr '\n' '|' <"$1")"
}

# varto's title ends with the marker's write; the report then waits for a key.
printf 'frames 10\nkey SPACE\npolls 2\nkey x\n' > "$WORK/varto-to-marker.keys"

# 1. A game folder that may not be written. Root ignores permission bits, so
# the folder is mounted read-only in a mount namespace of the test's own.
read_only() {  # read_only DIR COMMAND...: runs the command with DIR read-only
  local dir=$1
  shift
  unshare -m bash -c 'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" && exec "$@"' \
    "$dir" "$@"
}
game "$WORK/ro" varto nimet peli Logo.kuv
printf '"VANHA"\r\n 1 \r\n"CPU"\r\n 2 \r\n"CPU"\r\n 3 \r\n"CPU"\r\n 4 \r\n"CPU"\r\n 5 \r\n' \
  > "$WORK/ro/tiedot.dat"
cp "$WORK/ro/tiedot.dat" "$WORK/tiedot.before"
if read_only "$WORK/ro" true 2>/dev/null; then
  read_only "$WORK/ro" "$RUN" --dir "$WORK/ro" --keys "$WORK/varto-to-marker.keys" varto \
    >"$WORK/ro-varto.log" 2>/dev/null
  status=$?
  [[ $status == 255 ]] || fail "read-only folder: varto's exit status $status, expected 255"
  expect_log "$WORK/ro-varto.log" "error Path/File access error"
  [[ -e $WORK/ro/a.dat ]] && fail "read-only folder: a.dat was written"

  # nimet (the marker put there beforehand) sets up five players and cannot
  # write them: the reminder, and the earlier players stay.
  printf ' 1 \r\n' > "$WORK/ro/a.dat"
  read_only "$WORK/ro" "$RUN" --dir "$WORK/ro" --keys <(sed -n '/^# nimet/,/^# peli/p' \
    "$FIXTURES/road.keys") nimet >"$WORK/ro-nimet.log" 2>/dev/null
  expect_log "$WORK/ro-nimet.log" "reminder"
  expect_log "$WORK/ro-nimet.log" "exit 0"
  cmp -s "$WORK/ro/tiedot.dat" "$WORK/tiedot.before" || fail "read-only folder: tiedot.dat changed"
else
  echo "skipped: no mount namespace here for a read-only folder"
fi

# 2. The start marker on a full disk.
game "$WORK/full" varto Logo.kuv
ln -s /dev/full "$WORK/full/a.dat"
"$RUN" --dir "$WORK/full" --keys "$WORK/varto-to-marker.keys" varto >"$WORK/full.log" 2>/dev/null
[[ $? == 255 ]] || fail "full disk: varto did not end with 255"
expect_log "$WORK/full.log" "error Disk full"
[[ -L $WORK/full/a.dat ]] || fail "full disk: the link a.dat was replaced"

# 3. A title picture cut short: its header promises more than the file holds.
game "$WORK/cut" varto
head -c 1000 "$BUILD/game/Logo.kuv" > "$WORK/cut/Logo.kuv"
printf 'polls 1\nkey x\n' > "$WORK/key.keys"
"$RUN" --dir "$WORK/cut" --keys "$WORK/key.keys" varto >"$WORK/cut.log" 2>/dev/null
expect_log "$WORK/cut.log" "error Bad file mode"
expect_log "$WORK/cut.log" "exit 255"

# 4. Missing programs: the report names the missing file's error; the marker
# that varto wrote before stays.
game "$WORK/lonely" varto Logo.kuv
printf 'frames 10\nkey SPACE\npolls 2\nkey a\npolls 2\nkey x\n' > "$WORK/nimet.keys"
"$RUN" --dir "$WORK/lonely" --keys "$WORK/nimet.keys" varto >"$WORK/no-nimet.log" 2>/dev/null
expect_log "$WORK/no-nimet.log" "error File not found"
expect_log "$WORK/no-nimet.log" "exit 255"
[[ $(od -An -tx1 "$WORK/lonely/a.dat" | tr -d ' \n') == 2031200d0a ]] ||
  fail "missing nimet: the marker is not in place"
printf 'frames 10\nkey SPACE\npolls 2\nkey F1\npolls 2\nkey x\n' > "$WORK/peli.keys"
"$RUN" --dir "$WORK/lonely" --keys "$WORK/peli.keys" varto >"$WORK/no-peli.log" 2>/dev/null
expect_log "$WORK/no-peli.log" "error File not found"
game "$WORK/no-loppu" peli
cp "$WORK/tiedot.before" "$WORK/no-loppu/tiedot.dat"
printf ' 1 \r\n' > "$WORK/no-loppu/a.dat"
printf 'frames 3\nkey ESC\npolls 2\nkey x\n' > "$WORK/loppu.keys"
"$RUN" --dir "$WORK/no-loppu" --keys "$WORK/loppu.keys" peli >"$WORK/no-loppu.log" 2>/dev/null
expect_log "$WORK/no-loppu.log" "error File not found"

# 5. A flood of 10 000 keys at once: the queue keeps 15 of them, as the PC's did.
mkdir "$WORK/flood"
{
  printf 'key'
  for ((i = 0; i < 10000; i++)); do printf ' DOWN'; done
  printf '\npolls 40\nsnap flooded\nend\n'
} > "$WORK/flood.keys"
"$RUN" --dir "$WORK/flood" --keys "$WORK/flood.keys" lue >/dev/null 2>&1
{
  printf 'key'
  for ((i = 0; i < 15; i++)); do printf ' DOWN'; done
  printf '\npolls 40\nsnap fifteen\nend\n'
} > "$WORK/fifteen.keys"
"$RUN" --dir "$WORK/flood" --keys "$WORK/fifteen.keys" lue >/dev/null 2>&1
cmp -s "$WORK/flood/flooded.screen" "$WORK/flood/fifteen.screen" ||
  fail "a flood of keys did not scroll the manual by exactly 15 lines"

finish
