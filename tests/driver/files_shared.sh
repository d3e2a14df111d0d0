#!/bin/bash
# The game's files on a filesystem without locks (every flock fails, as
# strace makes it): whole headless games save their throws and settings all
# the same, and two games finishing together there each leave a whole list.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
chmod 755 "$WORK"

if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here"
  exit 0
fi

# The person lets his time run out; the computers throw; a key at each
# screen after the competition.
printf 'polls 40000\nkey SPACE\npolls 3\nkey SPACE\npolls 3\nkey SPACE\n' >"$WORK/keys"
game() {  # game DIR: a folder with the marker, the players and the end program
  mkdir -p "$1"
  printf ' 1 \r\n' >"$1/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
    >"$1/tiedot.dat"
  stand_in_programs "$1" loppu.exe
}
entries() { grep -c '^"' "$1" 2>/dev/null; }  # two quoted lines an entry

for error in ENOLCK EOPNOTSUPP EINVAL EBADF; do
  dir=$WORK/$error
  game "$dir"
  out=$(traced -f -o /dev/null -e trace=flock -e inject=flock:error=$error \
    timeout 60 "$RUN" --dir "$dir" --keys "$WORK/keys" peli 2>/dev/null | grep -v '^tone \|^noise ')
  [[ $out == $'start peli\nchain loppu.exe' ]] || fail "flock $error: $(tr '\n' '|' <<<"$out")"
  [[ -s $dir/lista.dat && -s $dir/asetus.dat ]] || fail "flock $error: not saved: $(ls "$dir")"
done

# Two games at once without locks, over a full old list: both go on to the
# end and the list is whole, ten entries.
dir=$WORK/two
game "$dir"
traced -f -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \
  timeout 60 "$RUN" --dir "$dir" --keys "$WORK/keys" peli >/dev/null 2>&1
[[ $(entries "$dir/lista.dat") == 20 ]] || fail "the old list: $(cat "$dir/lista.dat")"
for i in 1 2; do
  traced -f -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \
    timeout 60 "$RUN" --dir "$dir" --keys "$WORK/keys" peli >"$WORK/two.$i" 2>/dev/null &
done
wait
for i in 1 2; do
  grep -q '^chain loppu.exe$' "$WORK/two.$i" || fail "two games: game $i: $(tr '\n' '|' <"$WORK/two.$i")"
done
[[ $(entries "$dir/lista.dat") == 20 ]] || fail "two games: the list: $(cat "$dir/lista.dat")"
left=$(ls -A "$dir" | tr '\n' ' ')
[[ $left == "a.dat asetus.dat lista.dat loppu.exe tiedot.dat " ]] || fail "two games left $left"

finish
