#!/bin/bash
# The README's three pictures of the start program, from vartola-run
# snapshots of the real title picture, scaled to the 4:3 shape of the screen:
# docs/varto-trace.png (mid-trace), docs/varto-faded.png (every stroke
# written, the fade complete), docs/varto-title.png (the title screen).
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
echo "make_pictures: wrote $docs/varto-trace.png, varto-faded.png, varto-title.png"
