#!/bin/bash
# The Debian package: cpack makes it, and Debian's own tools check it and its
# menu entries and metadata: desktop-file-validate, appstreamcli and lintian
# (no errors). Each check is skipped where its tool is missing; with no tool
# at all the test is skipped (exit 77).
set -u
BUILD=$(cd "${1:?usage: $0 BUILD_DIR SOURCE_DIR}" && pwd)
SOURCE=$(cd "${2:?usage: $0 BUILD_DIR SOURCE_DIR}" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vartola-package.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FAILED=0
RAN=0
fail() {
  echo "FAIL: $*" >&2
  FAILED=1
}
have() {
  command -v "$1" >/dev/null && return 0
  echo "skipped: $2 ($1 is not installed)"
  return 1
}

if have desktop-file-validate "the menu entries"; then
  RAN=1
  for entry in "$SOURCE"/packaging/*.desktop; do
    desktop-file-validate "$entry" >"$WORK/desktop.out" 2>&1 ||
      fail "$(basename "$entry"): $(cat "$WORK/desktop.out")"
  done
fi

if have appstreamcli "the AppStream metadata"; then
  RAN=1
  for metainfo in "$SOURCE"/packaging/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.out" 2>&1 ||
      fail "$(basename "$metainfo"): $(cat "$WORK/appstream.out")"
  done
fi

if ! have dpkg-shlibdeps "the package" || ! have dpkg-deb "the package"; then
  ((RAN)) || exit 77
  ((FAILED)) && exit 1
  exit 0
fi
RAN=1
(cd "$BUILD" && cpack -G DEB -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
  { fail "cpack failed: $(tail -20 "$WORK/cpack.log")"; exit 1; }
debs=("$WORK"/out/vartola_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { fail "cpack made no single vartola .deb"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == vartola_1.15-1_$arch.deb ]] || fail "package file named $(basename "$deb")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vartola ]] || fail "Package: $(field Package)"
[[ $(field Version) == 1.15-1 ]] || fail "Version: $(field Version)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Depends) == *libsdl2-2.0-0* && $(field Depends) == *libc6* ]] ||
  fail "Depends, from dpkg-shlibdeps, lacks SDL2 or the C library: $(field Depends)"
[[ $(field Description) == *keihäänheittopeli* ]] || fail "no Finnish description"

# The files, unpacked as dpkg would put them.
dpkg-deb -x "$deb" "$WORK/root"
root=$WORK/root
for file in usr/games/vartola usr/games/vartola-lue \
  usr/lib/vartola/varto usr/lib/vartola/nimet usr/lib/vartola/peli \
  usr/lib/vartola/loppu usr/lib/vartola/lue; do
  [[ -f $root/$file && -x $root/$file ]] || fail "no program /$file"
done
for file in usr/share/vartola/Logo.kuv \
  usr/share/applications/vartola.desktop usr/share/applications/vartola-lue.desktop \
  usr/share/metainfo/invalid.vartola2000.vartola.metainfo.xml \
  usr/share/man/man6/vartola.6.gz usr/share/man/man6/vartola-lue.6.gz \
  usr/share/doc/vartola/copyright usr/share/doc/vartola/changelog.Debian.gz; do
  [[ -f $root/$file ]] || fail "no /$file"
done
cmp -s "$root/usr/share/vartola/Logo.kuv" "$BUILD/game/Logo.kuv" ||
  fail "the packaged Logo.kuv is not the built one"
for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/vartola.png
  if [[ ! -f $icon ]]; then
    fail "no ${size}x$size icon"
  elif command -v file >/dev/null; then
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
      fail "${size}x$size icon: $(file -b "$icon")"
  fi
done
# The menu entries start the package's launchers and show its icon; the
# metadata names a menu entry of the package.
for entry in "$root"/usr/share/applications/*.desktop; do
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ -n $command && -x $root/usr/games/$command ]] ||
    fail "$(basename "$entry") starts '$command', which is not a launcher of the package"
  [[ -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] ||
    fail "$(basename "$entry") shows icon '$icon', which the package lacks"
done
launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' \
  "$root"/usr/share/metainfo/*.metainfo.xml)
[[ -n $launchable && -f $root/usr/share/applications/$launchable ]] ||
  fail "the metadata launches '$launchable', which the package lacks"

# The icon shows the lettering on a dark rounded square: clear corners, a
# dark ground, and the lettering's light grey in the middle.
if command -v convert >/dev/null; then
  icon=$root/usr/share/icons/hicolor/256x256/apps/vartola.png
  alpha() { convert "$icon" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
  light() { convert "$icon" -crop 256x80+0+88 -format '%[fx:int(255*maxima.g)]' info:; }
  [[ $(alpha 0 0) == 0 && $(alpha 255 255) == 0 ]] || fail "the icon's corners are not clear"
  [[ $(convert "$icon" -format '%[fx:int(255*p{128,20}.g)]' info:) -lt 40 ]] ||
    fail "the icon's ground is not dark"
  (($(light) > 150)) || fail "the icon shows no lettering"
fi

for page in vartola vartola-lue; do
  gzip -t "$root/usr/share/man/man6/$page.6.gz" || fail "$page.6.gz is damaged"
done
if command -v file >/dev/null; then
  file -b "$root/usr/lib/vartola/varto" | grep -q ", stripped" || fail "varto is not stripped"
fi

if have lintian "lintian's check of the package"; then
  # Tags are printed for the log; an error fails the test.
  lintian --fail-on error --display-info "$deb" >"$WORK/lintian.out" 2>&1
  status=$?
  cat "$WORK/lintian.out"
  ((status == 0)) || fail "lintian reports errors (exit $status)"
fi

if ((FAILED)); then
  echo "package test failed"
  exit 1
fi
echo "package test passed"
