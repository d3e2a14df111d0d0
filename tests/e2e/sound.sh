#!/bin/bash
# The window's sound: code 7 in the text output beeps through the audio device
# (SDL's disk driver writes the samples to a file: one 800 Hz square tone of
# 250 ms), and a machine without an audio device is silent, with nothing said
# on stderr and nothing held up.
source "$(dirname "$0")/window_lib.bash"

start_xvfb 76

# beep_run NAME [VAR=VALUE...]: the text probe, b (the beep), q, in the given
# audio set-up; its log is $WORK/NAME.log.
beep_run() {
  local name=$1
  shift
  rm -f "$WORK/$name.log"
  (cd "$WORK" && exec env "$@" "$PROBE" text "$WORK/$name.log" >"$WORK/probe.out" 2>"$WORK/probe.err") &
  PROBE_PID=$!
  STARTED+=("$PROBE_PID")
  wait_line "$WORK/$name.log" '^ready' || return 1
  find_window window-probe || return 1
  focus
  xdotool type b
  wait_line "$WORK/$name.log" '^beeped' || return 1
  sleep 0.6  # the beep plays out before the program ends
  xdotool type q
  wait_exit "$PROBE_PID" 5
  [[ ${EXIT_CODE:-x} == 0 ]] || fail "$name: exit code ${EXIT_CODE:-none}, expected 0"
  [[ ! -s $WORK/probe.err ]] || fail "$name: stderr says: $(head -3 "$WORK/probe.err")"
}

beep_run disk SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
if [[ -s $WORK/audio.raw ]]; then
  # Sounding samples, sign changes among them, the largest level.
  read -r sounding flips peak < <(od -An -v -td2 -w2 "$WORK/audio.raw" | awk '
    $1 != 0 { n++; if (last != 0 && (last < 0) != ($1 < 0)) f++; last = $1
              a = $1 < 0 ? -$1 : $1; if (a > p) p = a }
    END { print n + 0, f + 0, p + 0 }')
  # 250 ms at 44 100 Hz but the two silent end samples; a half period is
  # 44100 / 1600 = 27.56 samples.
  ((sounding == 11023)) || fail "the beep sounds for $sounding samples, expected 11023"
  ((flips >= 398 && flips <= 400)) || fail "the beep changes sign $flips times, expected 399"
  ((peak > 1000 && peak < 16384)) || fail "the beep's level is $peak"
else
  fail "the disk driver wrote no samples"
fi

# No audio device: the default drivers of a machine without a sound card, an
# unknown driver, and the dummy driver.
beep_run default
beep_run unknown SDL_AUDIODRIVER=no-such-driver
beep_run dummy SDL_AUDIODRIVER=dummy
finish
