# Helpers of the vartola-run scripts (sourced, not a test of its own), as the
# window tests share window_lib.bash.
#
# Sets BUILD (the build folder, the script's one argument), RUN (vartola-run
# there), FIXTURES (tests/fixtures) and WORK (a scratch folder, removed at the
# end). fail reports a failure and ends the test at once; a script that sets
# KEEP_GOING=1 before sourcing goes on after a failure and ends with finish.

BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
RUN=$BUILD/vartola-run
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)
WORK=$(mktemp -d)
# A test may take the write permission away inside; it is given back first.
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
FAILED=0

fail() {
  echo "FAIL: $*" >&2
  FAILED=1
  [[ ${KEEP_GOING:-0} == 1 ]] || exit 1
}

# Ends a KEEP_GOING test: passes unless something failed.
finish() {
  ((FAILED == 0)) || exit 1
  echo ok
  exit 0
}

# stand_in_programs DIR NAME...: files that RunProgram may start. vartola-run
# runs the programs itself; it only checks that the files are there.
stand_in_programs() {
  local dir=$1 name
  shift
  for name in "$@"; do
    printf '#!/bin/sh\n' >"$dir/$name"
    chmod +x "$dir/$name"
  done
}

# traced ARGS...: strace ARGS. LeakSanitizer cannot work under ptrace, so a
# sanitizer build's runs under strace go without it.
traced() {
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace "$@"
}

# peli_folder DIR: a folder where the game plays MATTI against four computer
# players: the marker, the players file and the end program.
peli_folder() {
  mkdir -p "$1"
  printf ' 1 \r\n' >"$1/a.dat"
  printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
    >"$1/tiedot.dat"
  stand_in_programs "$1" loppu.exe
}

# entries FILE: the entries of a lista.dat (two quoted lines an entry).
entries() { grep -c '^"' "$1" 2>/dev/null; }
