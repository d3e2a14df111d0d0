# Helpers of the real-window tests (sourced, not a test of its own).
#
# Each test starts its own Xvfb on a display number of its own, starts the
# programs it needs, waits for them with bounded loops, and on exit stops what
# it started by process id and waits for it.

set -u

BUILD=${1:?usage: $0 BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
PROBE=$BUILD/window-probe
CLOSE=$BUILD/window-close
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vartola-window.XXXXXX")
STARTED=()  # process ids to stop at the end
XVFB_PID=
FAILED=0
for tool in "$PROBE" "$CLOSE"; do
  [[ -x $tool ]] || { echo "FAIL: $tool is not built" >&2; exit 1; }
done

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if [[ -n $XVFB_PID ]]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  # VARTOLA_KEEP_WORK keeps the test's folder (its screenshots) to look at.
  if [[ -n ${VARTOLA_KEEP_WORK:-} ]]; then
    echo "kept $WORK"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  FAILED=1
}

# Ends the test: passes unless something failed.
finish() {
  if ((FAILED)); then
    echo "window test failed"
    exit 1
  fi
  echo "window test passed"
  exit 0
}

# start_xvfb N [WxHxD]: an X server on display :N (or the next free one).
# VARTOLA_DISPLAY_OFFSET moves every test's number, so that several checkouts
# can run their window tests at the same time.
start_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed"
    exit 0
  fi
  local n=$(($1 + ${VARTOLA_DISPLAY_OFFSET:-0})) screen=${2:-1024x768x24}
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for ((i = 0; i < 100; i++)); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: Xvfb did not start on :$n" >&2
  cat "$WORK/xvfb.log" >&2
  exit 1
}

# start_probe ARGS...: the probe in the background, in $WORK; PROBE_PID is set,
# its standard output and error go to $WORK/probe.out and $WORK/probe.err.
start_probe() {
  (cd "$WORK" && exec "$PROBE" "$@" >"$WORK/probe.out" 2>"$WORK/probe.err") &
  PROBE_PID=$!
  STARTED+=("$PROBE_PID")
}

# wait_line FILE REGEX [SECONDS]: waits until a line of FILE matches.
wait_line() {
  local file=$1 regex=$2 limit=${3:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    grep -Eq "$regex" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "no line matching '$regex' in $file after ${limit}s"
  return 1
}

# find_window NAME [SECONDS]: sets WIN to the id of the window with that name.
find_window() {
  local name=$1 limit=${2:-10} i
  WIN=
  for ((i = 0; i < limit * 20; i++)); do
    WIN=$(xdotool search --name "$name" 2>/dev/null | head -1)
    [[ -n $WIN ]] && return 0
    sleep 0.05
  done
  fail "no window named '$name' after ${limit}s"
  return 1
}

focus() { xdotool windowfocus --sync "$WIN"; }

# wait_exit PID [SECONDS]: waits for a process of ours to end; sets EXIT_CODE.
wait_exit() {
  local pid=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      EXIT_CODE=$?
      return 0
    fi
    sleep 0.05
  done
  fail "process $pid did not end within ${limit}s"
  EXIT_CODE=
  return 1
}

shot() { import -window "$WIN" "$1"; }

# size FILE: "W H" of a picture.
size() { identify -format '%w %h' "$1"; }

# pixel FILE X Y: "R G B" (8 bits each) of one pixel.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# picture_box FILE: "W H X Y" of what is not black border around the picture.
# (A black frame is added first so that only black is trimmed, never the picture.)
picture_box() {
  convert "$1" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: |
    awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}

# is_4_3 W H: whether a picture has the 4:3 shape, to a pixel.
is_4_3() { (($1 * 3 - $2 * 4 <= 4 && $2 * 4 - $1 * 3 <= 4)); }

# dac8 V: a 6-bit DAC value as the window shows it.
dac8() { echo $((($1 * 255 + 31) / 63)); }

# shows SNAPSHOT LABEL [SECONDS]: waits (5 s unless told) for the window to
# show exactly the picture of a headless snapshot.
shows() {
  local i limit=${3:-5}
  for ((i = 0; i < limit * 5; i++)); do
    shot "$WORK/window.png"
    "$BUILD/compare-shot" "$WORK/window.png" "$1" >"$WORK/compare.out" && return 0
    sleep 0.2
  done
  fail "$2: the window does not show the headless picture: $(cat "$WORK/compare.out")"
}
