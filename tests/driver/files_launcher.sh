#!/bin/bash
# The launcher's set-up of the game folder, with stand-in programs in place of
# the installed ones (so no window is needed): launchers started together on
# a fresh folder, other cases of a program's name, links of the user's own
# and of an earlier install, a folder that may not be written, and the manual
# started with no place for a game folder.
set -u
KEEP_GOING=1
source "$(dirname "$0")/driver_lib.bash"
chmod 755 "$WORK"

# An installed prefix: the configured launchers, programs that say who they
# are and where they run.
prefix=$WORK/prefix
mkdir -p "$prefix/bin" "$prefix/libexec/vartola" "$prefix/share/vartola"
install -m 755 "$BUILD/launcher/vartola" "$BUILD/launcher/vartola-lue" "$prefix/bin/"
for program in varto nimet peli loppu lue; do
  printf '#!/bin/sh\necho "%s in $(pwd)"\n' "$program" >"$prefix/libexec/vartola/$program"
  chmod 755 "$prefix/libexec/vartola/$program"
done
printf 'title' >"$prefix/share/vartola/Logo.kuv"
programs=$(readlink -f "$prefix/bin")/../libexec/vartola

# launch DATA_HOME [LAUNCHER]: runs a launcher there; sets STATUS, OUT, ERR.
launch() {
  STATUS=0
  XDG_DATA_HOME=$1 "$prefix/bin/${2:-vartola}" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
  OUT=$(cat "$WORK/out") ERR=$(cat "$WORK/err")
}

# 1. Three launchers at once on a fresh folder, many times: each one starts
# the game, none refuses, and the folder holds the links and the picture only.
for trial in $(seq 40); do
  data=$WORK/race-$trial
  mkdir "$data"
  for i in 1 2 3; do
    (XDG_DATA_HOME=$data "$prefix/bin/vartola" >"$data.out$i" 2>"$data.err$i"; echo $? >"$data.rc$i") &
  done
  wait
  for i in 1 2 3; do
    [[ $(cat "$data.rc$i") == 0 && $(cat "$data.out$i") == "varto in $data/vartola" ]] ||
      fail "trial $trial, launcher $i: status $(cat "$data.rc$i"): $(cat "$data.err$i")"
  done
  left=$(ls -A "$data/vartola" | tr '\n' ' ')
  [[ $left == "Logo.kuv loppu lue nimet peli varto " ]] || fail "trial $trial: the folder holds $left"
  ((FAILED == 0)) || break
done

# 2. Another case of a program's name, with ".exe" or without, is named and
# left; so is a link of the user's own. A link of an earlier install is mended.
game=$WORK/cases/vartola
launch "$WORK/cases"
[[ $STATUS == 0 ]] || fail "a first start: $ERR"
for name in LOPPU.EXE loppu.exe Peli PELI.EXE Nimet.Exe; do
  echo foreign >"$game/$name"
  launch "$WORK/cases"
  [[ $STATUS == 1 && $ERR == "vartola: $game/$name is in the way of the game's program "* ]] ||
    fail "$name: status $STATUS: $ERR"
  [[ $(cat "$game/$name") == foreign ]] || fail "$name was changed"
  rm "$game/$name"
done
ln -sfn "$WORK/mine/peli" "$game/peli"
launch "$WORK/cases"
[[ $STATUS == 1 && $ERR == *"$game/peli is in the way of the game's program peli: it is a link of your own to $WORK/mine/peli"* ]] ||
  fail "a link of the user's own: status $STATUS: $ERR"
[[ $(readlink "$game/peli") == "$WORK/mine/peli" ]] || fail "the user's own link was replaced"
ln -sfn /opt/old/libexec/vartola/peli "$game/peli"
launch "$WORK/cases"
[[ $STATUS == 0 && $(readlink "$game/peli") == "$programs/peli" ]] ||
  fail "an earlier install's link: status $STATUS, now $(readlink "$game/peli"): $ERR"
[[ -z $(find "$game" -name '.*.new') ]] || fail "set-up files were left: $(ls -A "$game")"

# 3. A folder that may not be written is played as it stands, after one line
# naming it. As root the run is made as the user nobody.
as_user=()
ro=$WORK/ro
launch "$ro"
rm "$ro/vartola/lue"
chmod 555 "$ro/vartola"
if [[ $(id -u) == 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
STATUS=0
XDG_DATA_HOME=$ro "${as_user[@]}" "$prefix/bin/vartola" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
[[ $STATUS == 0 && $(cat "$WORK/out") == "varto in $ro/vartola" ]] ||
  fail "a read-only folder: status $STATUS: $(cat "$WORK/out" "$WORK/err")"
[[ $(cat "$WORK/err") == "vartola: the game folder $ro/vartola may not be written: it is played as it stands" ]] ||
  fail "a read-only folder's line: $(cat "$WORK/err")"
[[ ! -e $ro/vartola/lue ]] || fail "a link was made in a read-only folder"
STATUS=0
XDG_DATA_HOME=$ro "${as_user[@]}" "$prefix/bin/vartola-lue" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
[[ $STATUS == 1 && $(tail -1 "$WORK/err") == "vartola-lue: the game's program lue is missing from the game folder $ro/vartola, which may not be written" ]] ||
  fail "a read-only folder without lue: status $STATUS: $(cat "$WORK/err")"
chmod 755 "$ro/vartola"

# 4. No place for a game folder: vartola refuses, vartola-lue shows the
# manual all the same, and neither makes anything.
mkdir "$WORK/cwd"
touch "$WORK/a-file"
for launcher in vartola vartola-lue; do
  STATUS=0
  (cd "$WORK/cwd" && XDG_DATA_HOME=$WORK/a-file exec "$prefix/bin/$launcher" >"$WORK/out" 2>"$WORK/err") ||
    STATUS=$?
  message="$launcher: cannot make the game folder $WORK/a-file/vartola (may $WORK/a-file be written?)"
  if [[ $launcher == vartola ]]; then
    [[ $STATUS == 1 && $(cat "$WORK/err") == "$message" ]] || fail "vartola: status $STATUS: $(cat "$WORK/err")"
  else
    [[ $STATUS == 0 && $(cat "$WORK/out") == "lue in /" ]] ||
      fail "vartola-lue: status $STATUS: $(cat "$WORK/out" "$WORK/err")"
    [[ $(cat "$WORK/err") == "$message; the manual is shown without it" ]] ||
      fail "vartola-lue's line: $(cat "$WORK/err")"
  fi
done
[[ -z $(ls -A "$WORK/cwd") ]] || fail "a launcher with no place made $(ls -A "$WORK/cwd")"

finish
