#!/bin/bash
# The game's own files, "lista.dat" and "asetus.dat", at the end of whole
# headless competitions: files there but unreadable (no rights, a read error,
# no free handle) are left as they are; a rewrite in place that fails leaves
# the old list; a shared sticky folder; kills inside the write window leave
# no pile of copies; a folder held by another game; and two to eight games
# finishing together in one folder lose no one's throws.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
chmod 755 "$WORK"

# The person lets his time run out; the computers throw; a key at each
# screen after the competition.
printf 'polls 40000\nkey SPACE\npolls 3\nkey SPACE\npolls 3\nkey SPACE\n' >"$WORK/keys"
chmod 644 "$WORK/keys"
play() {  # play DIR [CLOCK]: one whole game to the end program
  timeout 60 "$RUN" --dir "$1" --clock "${2:-36000}" --keys "$WORK/keys" peli 2>/dev/null |
    grep -v '^tone \|^noise '
}
ended() {  # ended WHAT OUTPUT: the game went on to the end program
  [[ $2 == $'start peli\nchain loppu.exe' ]] || fail "$1: $(tr '\n' '|' <<<"$2")"
}
same() {  # same WHAT FILE BEFORE: the file is as it was
  cmp -s "$2" "$3" || fail "$1: $(basename "$2") changed: $(head -c 200 "$2" | od -c | head -3)"
}

# An old list (ten throws of another game) and old settings; the model
# game plays over them and leaves what a game that may write both leaves.
peli_folder "$WORK/first"
play "$WORK/first" 45000 >/dev/null
cp "$WORK/first/lista.dat" "$WORK/list.old"
[[ $(entries "$WORK/list.old") == 20 ]] || fail "the old list: $(cat "$WORK/list.old")"
printf ' 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n' >"$WORK/settings.old"
peli_folder "$WORK/model"
cp "$WORK/list.old" "$WORK/model/lista.dat"
cp "$WORK/settings.old" "$WORK/model/asetus.dat"
ended "the model game" "$(play "$WORK/model")"
cmp -s "$WORK/list.old" "$WORK/model/lista.dat" && fail "the model game entered nothing"

as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
[[ $(id -u) == 0 ]] || as_nobody=()

# 1. Files there but unreadable: no read rights (as the user nobody, in a
# folder he may write), a read error, no free handle at the open. Nothing is
# written over them; the other file is written.
unreadable() {  # unreadable WHAT FILE PREFIX...: FILE cannot be read by the game
  local what=$1 file=$2 dir=$WORK/unreadable
  shift 2
  rm -rf "$dir"
  peli_folder "$dir"
  cp "$WORK/list.old" "$dir/lista.dat"
  cp "$WORK/settings.old" "$dir/asetus.dat"
  chmod 777 "$dir"
  chmod 666 "$dir"/*.dat
  local before=$WORK/before
  cp "$dir/$file" "$before"
  [[ $* == *setpriv* ]] && chmod 000 "$dir/$file"
  local out
  out=$("$@" "$RUN" --dir "$dir" --clock 36000 --keys "$WORK/keys" peli 2>/dev/null |
    grep -v '^tone \|^noise ')
  ended "$what" "$out"
  chmod 666 "$dir/$file"
  same "$what" "$dir/$file" "$before"
  local other=lista.dat
  [[ $file == lista.dat ]] && other=asetus.dat
  cmp -s "$dir/$other" "$WORK/model/$other" || fail "$what: $other was not written"
  [[ $(ls -A "$dir" | tr '\n' ' ') == "a.dat asetus.dat lista.dat loppu.exe tiedot.dat " ]] ||
    fail "$what: the folder holds $(ls -A "$dir" | tr '\n' ' ')"
}
strace_ok=1
strace -f -o /dev/null true 2>/dev/null || strace_ok=0
for file in lista.dat asetus.dat; do
  if ((${#as_nobody[@]})); then
    unreadable "$file without read rights" $file "${as_nobody[@]}"
  else
    echo "skipped: not root, so no other user to read as"
  fi
  if ((strace_ok)); then
    # The first read of the file fails, whatever its handle.
    unreadable "$file with a read error" $file traced -f -o /dev/null -P "$WORK/unreadable/$file" \
      -e trace=read -e inject=read:error=EIO
    unreadable "$file with no free handle" $file traced -f -o /dev/null -P "$WORK/unreadable/$file" \
      -e trace=openat -e inject=openat:error=EMFILE:when=1
  fi
done
((strace_ok)) || echo "skipped: strace cannot trace here"

# 2. A list that may be written in a folder that may not (rewritten in
# place): a full disk or a write error there leaves the old list whole.
if ((${#as_nobody[@]} && strace_ok)); then
  for error in ENOSPC EIO; do
    dir=$WORK/in-place
    rm -rf "$dir"
    peli_folder "$dir"
    cp "$WORK/list.old" "$dir/lista.dat"
    chmod 666 "$dir/lista.dat"
    out=$(traced -f -o /dev/null -u nobody -P "$dir/lista.dat" -e trace=pwrite64 \
      -e inject=pwrite64:error=$error "$RUN" --dir "$dir" --clock 36000 --keys "$WORK/keys" peli \
      2>/dev/null | grep -v '^tone \|^noise ')
    ended "in place, $error" "$out"
    same "in place, $error" "$dir/lista.dat" "$WORK/list.old"
  done
  # Without a fault it is written there.
  out=$("${as_nobody[@]}" "$RUN" --dir "$dir" --clock 36000 --keys "$WORK/keys" peli 2>/dev/null |
    grep -v '^tone \|^noise ')
  ended "in place" "$out"
  same "in place" "$dir/lista.dat" "$WORK/model/lista.dat"
fi

# 3. A shared sticky folder, the files another user's that anyone may write:
# the rename is refused, so they are rewritten in place, and keep their owner.
if ((${#as_nobody[@]})); then
  dir=$WORK/shared
  peli_folder "$dir"
  cp "$WORK/list.old" "$dir/lista.dat"
  cp "$WORK/settings.old" "$dir/asetus.dat"
  chmod 666 "$dir"/*.dat
  chown 65533:65533 "$dir/lista.dat" "$dir/asetus.dat"
  chmod 1777 "$dir"
  ended "sticky folder" "$("${as_nobody[@]}" "$RUN" --dir "$dir" --clock 36000 --keys "$WORK/keys" \
    peli 2>/dev/null | grep -v '^tone \|^noise ')"
  same "sticky folder" "$dir/lista.dat" "$WORK/model/lista.dat"
  same "sticky folder" "$dir/asetus.dat" "$WORK/model/asetus.dat"
  [[ $(stat -c %u "$dir/lista.dat") == 65533 ]] || fail "sticky folder: the list changed hands"
  [[ $(ls -A "$dir" | wc -l) == 5 ]] || fail "sticky folder: $(ls -A "$dir" | tr '\n' ' ')"
fi

# 4. Six games killed at the rename of the list: at most one copy is left at
# any time, and the next whole game removes it.
if ((strace_ok)); then
  dir=$WORK/killed
  peli_folder "$dir"
  for ((kill = 1; kill <= 6; kill++)); do
    # (In a shell of its own, which says nothing of the kill; no leak
    # checker of a sanitizer build, which cannot work under strace.)
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 bash -c \
      'strace -f -o /dev/null -e trace=rename -e inject=rename:signal=SIGKILL:when=1 "$@" \
      2>/dev/null; true' kill "$RUN" --dir "$dir" --clock 36000 --keys "$WORK/keys" peli \
      >/dev/null 2>&1
    left=$(ls -A "$dir" | grep -c '\.new$')
    [[ $left == 1 ]] || fail "kill $kill: $left copies left: $(ls -A "$dir" | tr '\n' ' ')"
  done
  ended "after the kills" "$(play "$dir")"
  [[ $(ls -A "$dir" | tr '\n' ' ') == "a.dat asetus.dat lista.dat loppu.exe tiedot.dat " ]] ||
    fail "after the kills the folder holds $(ls -A "$dir" | tr '\n' ' ')"
fi

# 5. Another game holds the folder and does not let go: this one waits a few
# seconds, says so, and keeps its throws out rather than lose the other's.
dir=$WORK/held
peli_folder "$dir"
cp "$WORK/list.old" "$dir/lista.dat"
cp "$WORK/settings.old" "$dir/asetus.dat"
exec {held}<"$dir"
flock "$held"
start=$(date +%s%N)
ended "held folder" "$(play "$dir" {held}<&-)"
waited=$((($(date +%s%N) - start) / 1000000))
exec {held}<&-
((waited >= 4000 && waited < 20000)) || fail "held folder: gave up after $waited ms"
same "held folder" "$dir/lista.dat" "$WORK/list.old"
same "held folder" "$dir/asetus.dat" "$WORK/settings.old"

# 6. Two to eight games finishing together in one folder: the list holds the
# ten longest of all their throws, whatever the order.
for ((g = 1; g <= 8; g++)); do
  peli_folder "$WORK/alone$g"
  play "$WORK/alone$g" $((36000 + 7 * g)) >/dev/null
done
# The lengths of the ten longest entries of some lists, one a line.
longest() { cat "$@" | awk 'NR % 4 == 3 { print $1 }' | sort -rn | head -10; }
for trial in $(seq 12); do
  n=$((2 + trial % 7))
  dir=$WORK/together
  rm -rf "$dir"
  peli_folder "$dir"
  pids=()
  for ((g = 1; g <= n; g++)); do
    "$RUN" --dir "$dir" --clock $((36000 + 7 * g)) --keys "$WORK/keys" peli >/dev/null 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  want=$(for ((g = 1; g <= n; g++)); do echo "$WORK/alone$g/lista.dat"; done | xargs cat |
    awk 'NR % 4 == 3 { print $1 }' | sort -rn | head -10)
  [[ $(longest "$dir/lista.dat") == "$want" ]] ||
    fail "$n games at once: the list holds $(longest "$dir/lista.dat" | tr '\n' ' '), not $(tr '\n' ' ' <<<"$want")"
  [[ $(ls -A "$dir" | tr '\n' ' ') == "a.dat asetus.dat lista.dat loppu.exe tiedot.dat " ]] ||
    fail "$n games at once: the folder holds $(ls -A "$dir" | tr '\n' ' ')"
done

finish
