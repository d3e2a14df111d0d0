#!/bin/bash
# The game folder shared: another user's links at the front end's file names
# are never written through (nimet and varto fail by their usual routes); and
# the game's files on a filesystem without locks (every flock fails, as
# strace makes it): whole headless games save their throws and settings all
# the same, and two games finishing together there each leave a whole list.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
chmod 755 "$WORK"

# 1. In a sticky shared folder, as the user nobody, links of another user's
# (uid 65533) at tiedot.dat and a.dat to nobody's private file.
if [[ $(id -u) == 0 ]]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  shared=$WORK/shared home=$WORK/home
  mkdir -m 1777 "$shared" && mkdir -m 755 "$home"
  echo secret >"$home/private"
  chown 65534 "$home/private"
  printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' >"$shared/Logo.kuv"
  stand_in_programs "$shared" nimet PELI.EXE
  printf ' 1 \r\n' >"$shared/a.dat"
  ln -s "$home/private" "$shared/tiedot.dat"
  chown -h 65533 "$shared/tiedot.dat"
  mkdir -m 777 "$WORK/snaps"
  cp "$FIXTURES/nimet/setup.keys" "$WORK/nimet.keys"
  chmod 644 "$WORK/nimet.keys"
  out=$("${as_nobody[@]}" timeout 20 "$RUN" --dir "$shared" --snaps "$WORK/snaps" --keys "$WORK/nimet.keys" nimet 2>/dev/null)
  [[ $out == $'start nimet\nreminder\nexit 0' ]] || fail "nimet, another's tiedot.dat: $(tr '\n' '|' <<<"$out")"
  rm "$shared/tiedot.dat" "$shared/a.dat"
  ln -s "$home/private" "$shared/a.dat"
  chown -h 65533 "$shared/a.dat"
  printf 'frames 12\nkey SPACE\npolls 1\nkey a\npolls 20\nkey x\npolls 5\nend\n' >"$WORK/varto.keys"
  out=$("${as_nobody[@]}" timeout 20 "$RUN" --dir "$shared" --snaps "$WORK/snaps" --keys "$WORK/varto.keys" varto 2>/dev/null)
  [[ $out == $'start varto\nerror Path/File access error\nexit 255' ]] ||
    fail "varto, another's a.dat: $(tr '\n' '|' <<<"$out")"
  [[ $(cat "$home/private") == secret ]] || fail "the private file was written: $(cat "$home/private")"
  [[ -L $shared/a.dat ]] || fail "another's link was replaced"
else
  echo "skipped: the links of another user need root"
fi

if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  finish
fi

# The person lets his time run out; the computers throw; a key at each
# screen after the competition.
printf 'polls 40000\nkey SPACE\npolls 3\nkey SPACE\npolls 3\nkey SPACE\n' >"$WORK/keys"

# 2. A passing read error on the folder's stat just as the game looks for
# the players file: the players message (it cannot be read), and after a key
# the set-up, not the error report. The stat is found in a first run's trace.
dir=$WORK/eio
peli_folder "$dir"
stand_in_programs "$dir" nimet.exe
printf 'polls 400\nkey SPACE\n' >"$WORK/eio.keys"
eio_run() { "$@" timeout 60 "$RUN" --dir "$dir" --keys "$WORK/eio.keys" peli 2>/dev/null | grep -v '^tone \|^noise '; }
eio_run traced -f -o "$WORK/eio.trace" -e trace=newfstatat,stat,lstat,statx >/dev/null
nth=$(D=$dir perl -ne 'if (index($_, "\"$ENV{D}/tiedot.dat\"") >= 0) { print $n; exit } $n++ if index($_, ", \"$ENV{D}\", ") >= 0' "$WORK/eio.trace")
if [[ -z $nth || $nth == 0 ]]; then
  fail "no stat of the folder before the players file: $(grep -c . "$WORK/eio.trace") calls"
else
  out=$(eio_run traced -f -o /dev/null -P "$dir" -e trace=newfstatat,stat,lstat,statx \
    -e inject=newfstatat,stat,lstat,statx:error=EIO:when=$nth)
  [[ $out == $'start peli\nchain nimet.exe' ]] || fail "EIO on the folder: $(tr '\n' '|' <<<"$out")"
fi

# 3. nimet and varto killed just before putting their file in place leave
# its neighbour; the next writer of the file removes it.
dir=$WORK/killed
mkdir -p "$dir" "$WORK/snaps"
printf '\xfd\0\xa0\0\0\x08\0\x01\0\x01\0\0\0\0\0' >"$dir/Logo.kuv"
stand_in_programs "$dir" nimet PELI.EXE
printf ' 1 \r\n' >"$dir/a.dat"
printf 'frames 12\nkey SPACE\npolls 1\nkey a\npolls 20\nend\n' >"$WORK/varto-go.keys"
for program in nimet varto; do
  keys=$FIXTURES/nimet/setup.keys file=tiedot.dat
  [[ $program == varto ]] && keys=$WORK/varto-go.keys file=a.dat
  traced -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL \
    timeout 20 "$RUN" --dir "$dir" --snaps "$WORK/snaps" --keys "$keys" $program >/dev/null 2>&1
  [[ -n $(find "$dir" -name "$file.*.new") ]] || fail "$program killed: no neighbour was left: $(ls "$dir")"
  timeout 20 "$RUN" --dir "$dir" --snaps "$WORK/snaps" --keys "$keys" $program >/dev/null 2>&1
  [[ -z $(find "$dir" -name "$file.*.new") ]] || fail "$program: the leftover stays: $(ls "$dir")"
done

# 4. No locks at all.
for error in ENOLCK EOPNOTSUPP EINVAL EBADF; do
  dir=$WORK/$error
  peli_folder "$dir"
  out=$(traced -f -o /dev/null -e trace=flock -e inject=flock:error=$error \
    timeout 60 "$RUN" --dir "$dir" --clock 45000 --keys "$WORK/keys" peli 2>/dev/null | grep -v '^tone \|^noise ')
  [[ $out == $'start peli\nchain loppu.exe' ]] || fail "flock $error: $(tr '\n' '|' <<<"$out")"
  [[ -s $dir/lista.dat && -s $dir/asetus.dat ]] || fail "flock $error: not saved: $(ls "$dir")"
done

# Two games at once without locks, over a full old list: both go on to the
# end and the list is whole, ten entries.
dir=$WORK/two
peli_folder "$dir"
traced -f -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \
  timeout 60 "$RUN" --dir "$dir" --clock 45000 --keys "$WORK/keys" peli >/dev/null 2>&1
[[ $(entries "$dir/lista.dat") == 20 ]] || fail "the old list: $(cat "$dir/lista.dat")"
for i in 1 2; do
  traced -f -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \
    timeout 60 "$RUN" --dir "$dir" --clock 45000 --keys "$WORK/keys" peli >"$WORK/two.$i" 2>/dev/null &
done
wait
for i in 1 2; do
  grep -q '^chain loppu.exe$' "$WORK/two.$i" || fail "two games: game $i: $(tr '\n' '|' <"$WORK/two.$i")"
done
[[ $(entries "$dir/lista.dat") == 20 ]] || fail "two games: the list: $(cat "$dir/lista.dat")"
left=$(ls -A "$dir" | tr '\n' ' ')
[[ $left == "a.dat asetus.dat lista.dat loppu.exe tiedot.dat " ]] || fail "two games left $left"

finish
