#!/bin/bash
# The README's pictures, from vartola-run snapshots, scaled to the 4:3 shape
# of the screen: docs/varto-trace.png (the intro mid-trace), varto-faded.png
# (every stroke written, the fade complete), varto-title.png (the title
# screen), nimet-setup.png (the player set-up), loppu-notice.png (the end
# screen), lue-manual.png (the manual viewer), peli-arc.png (the arc
# growing, its angle written), peli-throw.png (a throw's result: the length,
# the release's speed and angle, how far behind the line the spear left the
# hand) and peli-results.png (the results of a competition).
#
#   make_pictures.sh VARTOLA-RUN LOGO.KUV DOCS-DIR
set -euo pipefail
run=$1
logo=$2
docs=$3
[ -f "$logo" ] || { echo "make_pictures: $logo is not built" >&2; exit 1; }
command -v convert >/dev/null || { echo "make_pictures: ImageMagick's convert is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$logo" "$work/Logo.kuv"
# Frame t + 2 of a run shows intro frame t; the key after frame 1400 ends the
# intro, and the second poll after it is the title screen's first.
cat > "$work/keys" <<'KEYS'
frames 702
snap trace
frames 700
snap faded
key SPACE
polls 2
snap title
end
KEYS
"$run" --dir "$work" --keys "$work/keys" varto > /dev/null || [ $? = 3 ]
mkdir -p "$docs"
for name in trace faded title; do
  convert "$work/$name.png" -filter point -resize '960x720!' "$docs/varto-$name.png"
done

# The other programs: a set-up with one player typed, the standing notice, the
# manual's first page.
shoot() {  # shoot PROGRAM PICTURE SIZE SCRIPT
  rm -rf "$work/run" && mkdir "$work/run"
  printf ' 1 \r\n' > "$work/run/a.dat"
  printf "$4" > "$work/run/keys"
  "$run" --dir "$work/run" --keys "$work/run/keys" "$1" > /dev/null || [ $? = 3 ]
  convert "$work/run/shot.png" -filter point -resize "$3!" "$docs/$2.png"
}
shoot nimet nimet-setup 960x720 'polls 3\ntext MATTI\nkey ENTER LEFT LEFT LEFT LEFT\npolls 12\nsnap shot\nend\n'
shoot loppu loppu-notice 960x720 'polls 100\nsnap shot\nend\n'
shoot lue lue-manual 720x540 'polls 2\nsnap shot\nend\n'
# The game with a set clock: MATTI's first throw (Space at the card, after
# the run-up and in the arc), in the arc and at its result; then he lets the
# time run out and the computer players throw on to the results.
rm -rf "$work/run" && mkdir "$work/run"
printf ' 1 \r\n' > "$work/run/a.dat"
printf '"MATTI"\r\n 3 \r\n"CPU"\r\n 7 \r\n"CPU"\r\n 0 \r\n"CPU"\r\n 10 \r\n"CPU"\r\n 5 \r\n' \
  > "$work/run/tiedot.dat"
cat > "$work/run/keys" <<'KEYS'
frames 31
key SPACE
frames 281
key SPACE
frames 30
snap arc
frames 11
key SPACE
frames 420
snap throw
polls 40000
snap results
end
KEYS
"$run" --clock 36000 --dir "$work/run" --keys "$work/run/keys" peli > /dev/null || [ $? = 3 ]
for name in arc throw results; do
  convert "$work/run/$name.png" -filter point -resize '960x720!' "$docs/peli-$name.png"
done
echo "make_pictures: wrote the pictures into $docs"
