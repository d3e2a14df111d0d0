#!/bin/bash
# The Debian package: cpack makes it, and Debian's own tools check it and its
# menu entries and metadata: desktop-file-validate, appstreamcli and lintian
# (no errors). A second package of the same build must be the same bytes,
# and dpkg installs it into a scratch root, removes it without a trace, and
# then has nothing to purge. Each check is skipped where its tool is missing;
# with no tool at all the test is skipped (exit 77).
set -u
usage="usage: $0 BUILD_DIR SOURCE_DIR VERSION"
BUILD=$(cd "${1:?$usage}" && pwd)
SOURCE=$(cd "${2:?$usage}" && pwd)
VERSION=${3:?$usage}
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

if ! have dpkg-shlibdeps "the package" || ! have dpkg-deb "the package"; then
  exit 77
fi
RAN=1
# The package, made twice: the second a second later and with the files'
# times changed, as a second build would leave them.
for out in out again; do
  (cd "$BUILD" && cpack -G DEB -B "$WORK/$out") >"$WORK/cpack.log" 2>&1 ||
    { fail "cpack failed: $(tail -20 "$WORK/cpack.log")"; exit 1; }
  [[ $out == out ]] && { sleep 1; touch "$BUILD"/game/* "$BUILD"/packaging/icons/*; }
done
debs=("$WORK"/out/vartola_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { fail "cpack made no single vartola .deb"; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "vartola_${VERSION}_$arch.deb" ]] || fail "package file named $(basename "$deb")"
cmp -s "$deb" "$WORK/again/$(basename "$deb")" || fail "a second package of the same build differs"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vartola ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "Version: $(field Version)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Depends) == *libsdl2-2.0-0* && $(field Depends) == *libc6* ]] ||
  fail "Depends, from dpkg-shlibdeps, lacks SDL2 or the C library: $(field Depends)"
[[ $(field Description) == "small Finnish spear-throwing game"* && $(field Description) != *ä* ]] ||
  fail "the description is not in English: $(field Description)"

# The files, unpacked as dpkg would put them.
dpkg-deb -x "$deb" "$WORK/root"
root=$WORK/root
for file in usr/games/vartola usr/games/vartola-lue usr/games/vartola-katso \
  usr/libexec/vartola/varto usr/libexec/vartola/nimet usr/libexec/vartola/peli \
  usr/libexec/vartola/loppu usr/libexec/vartola/lue usr/libexec/vartola/katso; do
  [[ -f $root/$file && -x $root/$file ]] || fail "no program /$file"
done
for file in usr/share/vartola/Logo.kuv \
  usr/share/applications/vartola.desktop usr/share/applications/vartola-lue.desktop \
  usr/share/metainfo/invalid.vartola2000.vartola.metainfo.xml \
  usr/share/man/man6/vartola.6.gz usr/share/man/man6/vartola-lue.6.gz \
  usr/share/man/man6/vartola-katso.6.gz \
  usr/share/icons/hicolor/scalable/apps/vartola.svg \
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
# The menu entries start the package's launchers by their absolute paths and
# show its icon; the game's entry names the window class of all its programs.
# The metadata names a menu entry of the package, and its screenshots are the
# pictures of docs/ at their sizes.
for entry in "$root"/usr/share/applications/*.desktop; do
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$WORK/desktop.out" 2>&1 ||
      fail "$(basename "$entry"): $(cat "$WORK/desktop.out")"
  fi
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [[ $command == /usr/games/* && -x $root$command ]] ||
    fail "$(basename "$entry") starts '$command', which is not a launcher of the package"
  [[ -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] ||
    fail "$(basename "$entry") shows icon '$icon', which the package lacks"
done
grep -qx 'StartupWMClass=vartola' "$root/usr/share/applications/vartola.desktop" ||
  fail "the game's menu entry names no window class"
metainfo=$root/usr/share/metainfo/invalid.vartola2000.vartola.metainfo.xml
if have appstreamcli "the AppStream metadata"; then
  appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.out" 2>&1 ||
    fail "the metadata: $(cat "$WORK/appstream.out")"
fi
launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$metainfo")
[[ -n $launchable && -f $root/usr/share/applications/$launchable ]] ||
  fail "the metadata launches '$launchable', which the package lacks"
grep -q "<release version=\"${VERSION%-*}\" date=\"$(date -u -d "@$(stat -c %Y "$root/usr/share/vartola/Logo.kuv")" +%F)\"" \
  "$metainfo" || fail "the metadata's release is not this version on the package's date"
grep -q '<url type="bugtracker">https://' "$metainfo" || fail "the metadata has no bug tracker"
grep -q 'http:' "$metainfo" && fail "the metadata has a plain http link"
shots=0
while read -r width height name; do
  shots=$((shots + 1))
  picture=$SOURCE/docs/$name
  [[ -f $picture ]] || { fail "screenshot $name is no picture of docs/"; continue; }
  command -v file >/dev/null && { file -b "$picture" | grep -q "PNG image data, $width x $height," ||
    fail "screenshot $name: $(file -b "$picture"), not ${width}x$height"; }
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>.*|\1 \2 \3|p' "$metainfo")
((shots >= 3)) || fail "the metadata shows $shots screenshots"

# The package's dates are those of the sources: the changelog's and the
# files' agree.
stamp=$(stat -c %Y "$root/usr/share/vartola/Logo.kuv")
zcat "$root/usr/share/doc/vartola/changelog.Debian.gz" | grep -q "^vartola ($VERSION) " ||
  fail "the changelog is not of $VERSION"
zcat "$root/usr/share/doc/vartola/changelog.Debian.gz" |
  grep -q "  $(LC_ALL=C date -u -d "@$stamp" '+%a, %d %b %Y %H:%M:%S +0000')$" ||
  fail "the changelog is not dated as the files are ($(date -u -d "@$stamp"))"

# The icon at every size: clear corners, blue sky above, green field below,
# and the spear's light shaft across the lower left.
if command -v convert >/dev/null; then
  for size in 16 24 32 48 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/vartola.png
    at() { convert "$icon" -format "%[fx:int(255*p{$1,$2}.$3)]" info:; }
    last=$((size - 1)) mid=$((size / 2))
    [[ $(at 0 0 a) == 0 && $(at "$last" "$last" a) == 0 ]] || fail "the ${size}px icon's corners are not clear"
    (($(at "$mid" 1 b) > 150 && $(at "$mid" 1 g) < 150)) || fail "the ${size}px icon has no blue sky"
    (($(at "$mid" $((last - 1)) g) > 100 && $(at "$mid" $((last - 1)) r) < 100)) ||
      fail "the ${size}px icon has no green field"
    light=0
    q=$((size * 3 / 10))
    for d in -1 0 1; do
      (($(at "$q" $((last - q + d)) r) > 200)) && light=1
    done
    ((light)) || fail "the ${size}px icon shows no spear"
  done
fi
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/vartola.svg" || fail "the SVG icon is no SVG"

# The manual pages: exit status, environment, a date, the version; the
# game's own (section 6) also what its window needs and what the end screen
# calls its manual.
pages=0
for page in "$root"/usr/share/man/man*/*.gz; do
  pages=$((pages + 1))
  name=$(basename "$page" .gz)
  gzip -t "$page" || { fail "$name.gz is damaged"; continue; }
  text=$(zcat "$page")
  parts=('.SH EXIT STATUS' '.SH ENVIRONMENT')
  [[ $name == *.6 ]] && parts+=('.B HOME' '.B DISPLAY' '.B SDL_AUDIODRIVER' 'DEZ.EDO')
  for part in "${parts[@]}"; do
    [[ $text == *"$part"* ]] || fail "$name lacks $part"
  done
  [[ $(head -1 <<<"$text") == ".TH "*" \"$(date -u -d "@$stamp" +%F)\" \"Vartola 2000 ${VERSION%-*}\""* ]] ||
    fail "$name is not dated and versioned: $(head -1 <<<"$text")"
done
((pages >= 2)) || fail "the package has $pages manual pages"

# The programs: stripped, without compiler notes, bound at start.
for program in "$root"/usr/libexec/vartola/*; do
  name=$(basename "$program")
  if command -v file >/dev/null; then
    file -b "$program" | grep -q ", stripped" || fail "$name is not stripped"
  fi
  if command -v readelf >/dev/null; then
    readelf -S "$program" | grep -q '\.comment' && fail "$name has a .comment section"
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "$name is not bound at start"
  fi
done

# Installed into a scratch root by dpkg itself (the machine's own database is
# not touched), removed without a trace; then purge finds nothing, as the
# package keeps no configuration of its own.
dpkg_root=$WORK/dpkg-root
mkdir -p "$dpkg_root"/var/lib/dpkg/{info,updates,triggers}
touch "$dpkg_root"/var/lib/dpkg/{status,available}
in_root() { dpkg --root="$dpkg_root" --force-depends --force-script-chrootless "$@"; }
in_root -i "$deb" >"$WORK/dpkg.out" 2>&1 || fail "dpkg could not install the package: $(cat "$WORK/dpkg.out")"
[[ -x $dpkg_root/usr/games/vartola ]] || fail "dpkg installed no launcher"
in_root -r vartola >"$WORK/dpkg.out" 2>&1 || fail "dpkg could not remove the package: $(cat "$WORK/dpkg.out")"
left=$(find "$dpkg_root" -path "$dpkg_root/var" -prune -o ! -type d -print)
[[ -z $left ]] || fail "the removed package left $left"
in_root -s vartola >/dev/null 2>&1 && fail "the removed package keeps a state to purge"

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
