#!/bin/bash
# The game folder under stress, headless: many copies writing at once, a file
# that may be written in a folder that may not, endless and sparse markers,
# FIFOs and devices where files should be, several and read-only markers, and
# program files that this machine cannot run.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
chmod 755 "$WORK"

# A game folder: a 1x1 black title picture, stand-ins for the programs.
game() {
  mkdir -p "$1"
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' >"$1/Logo.kuv"
  local program
  for program in nimet PELI.EXE loppu.exe; do
    printf '#!/bin/sh\n' >"$1/$program"
    chmod 755 "$1/$program"
  done
}
marker_is_one() { [[ $(od -An -tx1 "$1" | tr -d ' \n') == 2031200d0a ]]; }
players_whole() {
  perl -0777 -ne 'exit(/\A"MATTI"\r\n 3 \r\n"CPU"\r\n ([0-9]|10) \r\n"CPU"\r\n ([0-9]|10) \r\n"LIISA"\r\n 10 \r\n"CPU"\r\n ([0-9]|10) \r\n\z/ ? 0 : 1)' "$1"
}
# Runs vartola-run with a time limit, so that a run that blocks fails.
run() { timeout 20 "$RUN" "$@" 2>/dev/null; }

printf 'frames 12\nkey SPACE\npolls 1\nkey a\npolls 20\nend\n' >"$WORK/varto.keys"
printf 'polls 1\nkey a\n' >"$WORK/loppu.keys"
printf 'polls 1\nkey x\n' >"$WORK/report.keys"
NIMET_KEYS=$FIXTURES/nimet/setup.keys
SNAPS=$WORK/snaps  # the set-up's script takes a snapshot
mkdir -m 777 "$SNAPS"

# 1. Many copies of varto and nimet at once in one folder: every run writes
# its file whole and goes on; the files in place are whole; nothing is left.
game "$WORK/busy"
printf ' 1 \r\n' >"$WORK/busy/a.dat"
for round in 1 2 3; do
  pids=()
  for i in $(seq 12); do
    run --dir "$WORK/busy" --keys "$WORK/varto.keys" varto >"$WORK/varto-$i.log" &
    pids+=($!)
    mkdir -p "$SNAPS/$i"
    run --dir "$WORK/busy" --snaps "$SNAPS/$i" --keys "$NIMET_KEYS" nimet >"$WORK/nimet-$i.log" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for i in $(seq 12); do
    [[ $(cat "$WORK/varto-$i.log") == $'start varto\nchain nimet.exe' ]] ||
      fail "round $round: varto $i: $(tr '\n' '|' <"$WORK/varto-$i.log")"
    [[ $(cat "$WORK/nimet-$i.log") == $'start nimet\nchain PELI.EXE' ]] ||
      fail "round $round: nimet $i: $(tr '\n' '|' <"$WORK/nimet-$i.log")"
  done
  marker_is_one "$WORK/busy/a.dat" || fail "round $round: a.dat: $(od -c "$WORK/busy/a.dat")"
  players_whole "$WORK/busy/tiedot.dat" || fail "round $round: tiedot.dat: $(od -c "$WORK/busy/tiedot.dat")"
  left=$(ls -A "$WORK/busy" | sort | tr '\n' ' ')
  [[ $left == "Logo.kuv PELI.EXE a.dat loppu.exe nimet tiedot.dat " ]] ||
    fail "round $round: the folder holds $left"
done

# 2. A players file that may be written in a folder that may not: written in
# place, whole, with nothing of the longer old file left. As root the run is
# made as the user nobody.
game "$WORK/locked"
printf ' 1 \r\n' >"$WORK/locked/a.dat"
printf '"VANHA PELAAJA"\r\n 1 \r\n%.0s' $(seq 10) >"$WORK/locked/tiedot.dat"
chmod 666 "$WORK/locked/tiedot.dat"
chmod 644 "$WORK/locked/a.dat" "$NIMET_KEYS" 2>/dev/null
as_user=()
if [[ $(id -u) == 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as_user[@]}" test -x "$RUN" || as_user=(skip)
else
  chmod 555 "$WORK/locked"
fi
if [[ ${as_user[0]:-} == skip ]]; then
  echo "skipped: the user nobody cannot run $RUN"
else
  out=$("${as_user[@]}" timeout 20 "$RUN" --dir "$WORK/locked" --snaps "$SNAPS" --keys "$NIMET_KEYS" nimet 2>/dev/null)
  [[ $out == $'start nimet\nchain PELI.EXE' ]] || fail "locked folder: $(tr '\n' '|' <<<"$out")"
  players_whole "$WORK/locked/tiedot.dat" || fail "locked folder: tiedot.dat: $(od -c "$WORK/locked/tiedot.dat" | head)"
  [[ $(stat -c %a "$WORK/locked/tiedot.dat") == 666 ]] || fail "locked folder: the mode changed"
  chmod 644 "$WORK/locked/tiedot.dat"
  cp "$WORK/locked/tiedot.dat" "$WORK/locked.before"
  out=$("${as_user[@]}" timeout 20 "$RUN" --dir "$WORK/locked" --snaps "$SNAPS" --keys "$NIMET_KEYS" nimet 2>/dev/null)
  [[ $out == $'start nimet\nreminder\nexit 0' ]] || fail "locked folder and file: $(tr '\n' '|' <<<"$out")"
  cmp -s "$WORK/locked/tiedot.dat" "$WORK/locked.before" || fail "locked folder and file: tiedot.dat changed"
  chmod 755 "$WORK/locked"
fi

# 3. Markers that are no real markers, and files that are not files: the
# reminder at once, the marker left alone; varto reports its title picture.
game "$WORK/odd"
check_reminder() {  # what: nimet and loppu take the reminder
  local program out
  for program in nimet loppu; do
    out=$(run --dir "$WORK/odd" --snaps "$SNAPS" --keys "$WORK/loppu.keys" "$program")
    [[ $out == $'start '$program$'\nreminder\nexit 0' ]] || fail "$1: $program: $(tr '\n' '|' <<<"$out")"
  done
}
truncate -s 8G "$WORK/odd/a.dat"
check_reminder "an 8 GB sparse a.dat"
[[ $(stat -c %s "$WORK/odd/a.dat") == 8589934592 ]] || fail "the sparse a.dat changed"
rm "$WORK/odd/a.dat"
ln -s /dev/zero "$WORK/odd/a.dat"
check_reminder "a.dat linked to /dev/zero"
rm "$WORK/odd/a.dat"
mkfifo "$WORK/odd/a.dat"
check_reminder "a FIFO at a.dat"
[[ -p $WORK/odd/a.dat ]] || fail "the FIFO at a.dat is gone"
rm "$WORK/odd/a.dat"
printf ' 1 \r\n' >"$WORK/odd/a.dat"
mkfifo "$WORK/odd/tiedot.dat"
out=$(run --dir "$WORK/odd" --snaps "$SNAPS" --keys "$NIMET_KEYS" nimet)
[[ $out == $'start nimet\nreminder\nexit 0' ]] || fail "a FIFO at tiedot.dat: $(tr '\n' '|' <<<"$out")"
rm "$WORK/odd/Logo.kuv"
mkfifo "$WORK/odd/Logo.kuv"
out=$(run --dir "$WORK/odd" --snaps "$SNAPS" --keys "$WORK/report.keys" varto)
[[ $out == $'start varto\nerror Path/File access error\nexit 255' ]] ||
  fail "a FIFO at Logo.kuv: $(tr '\n' '|' <<<"$out")"

# 4. loppu deletes every marker whatever its case, and none that is read-only.
game "$WORK/markers"
printf ' 1 \r\n' | tee "$WORK/markers/a.dat" >"$WORK/markers/A.DAT"
out=$(run --dir "$WORK/markers" --snaps "$SNAPS" --keys "$WORK/loppu.keys" loppu)
[[ $out == $'start loppu\nexit 0' ]] || fail "two markers: $(tr '\n' '|' <<<"$out")"
[[ -e $WORK/markers/a.dat || -e $WORK/markers/A.DAT ]] && fail "two markers: not both deleted"
printf ' 1 \r\n' >"$WORK/markers/a.dat"
chmod 444 "$WORK/markers/a.dat"
out=$(run --dir "$WORK/markers" --snaps "$SNAPS" --keys "$WORK/loppu.keys" loppu)
[[ $out == $'start loppu\nreminder\nexit 0' ]] || fail "a read-only marker: $(tr '\n' '|' <<<"$out")"
marker_is_one "$WORK/markers/a.dat" || fail "a read-only marker was not kept"

# 5. A next program that this machine cannot run (an old DOS program) is
# refused before anything changes: varto's report, nimet's reminder.
game "$WORK/dos"
printf 'MZ\x90\0\3\0\0\0\4\0' >"$WORK/dos/nimet"
out=$(run --dir "$WORK/dos" --snaps "$SNAPS" --keys <(sed 's/^polls 20$/polls 2\nkey x/;/^end$/d' "$WORK/varto.keys") varto)
[[ $out == $'start varto\nerror Bad file mode\nexit 255' ]] || fail "a DOS nimet: $(tr '\n' '|' <<<"$out")"
printf ' 1 \r\n' >"$WORK/dos/a.dat"
cp "$WORK/dos/nimet" "$WORK/dos/PELI.EXE"
out=$(run --dir "$WORK/dos" --snaps "$SNAPS" --keys "$NIMET_KEYS" nimet)
[[ $out == $'start nimet\nreminder\nexit 0' ]] || fail "a DOS PELI.EXE: $(tr '\n' '|' <<<"$out")"

finish
