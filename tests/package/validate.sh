#!/bin/bash
# The Debian packages, the game's and the list service's: cpack makes them
# from the build's own install scripts into a folder of this test (nothing is
# built, touched or written in the build folder), and Debian's own tools check
# them, the menu entry and the metadata: desktop-file-validate, appstreamcli,
# systemd-analyze, nginx and lintian (no errors). A second packing, under the
# strict umask 077 and with every staged file's time changed, must give the
# same bytes; every folder is 0755 and every file 0644 or 0755. dpkg installs
# them into a scratch root, over the older game package that held the list
# service, removes them without a trace, and then has nothing to purge. Each
# check is skipped where its tool is missing; with no tool at all the test is
# skipped (exit 77).
set -u
usage="usage: $0 BUILD_DIR SOURCE_DIR VERSION"
BUILD=$(cd "${1:?$usage}" && pwd)
SOURCE=$(cd "${2:?$usage}" && pwd)
VERSION=${3:?$usage}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vartola-package.XXXXXX")
trap '[[ -n ${VARTOLA_KEEP_WORK:-} ]] || rm -rf "$WORK"' EXIT
FAILED=0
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
touch "$WORK/start"

source "$SOURCE/tests/package/pack.bash"
# The second packing changes the time of every staged file.
cat >"$WORK/retime.cmake" <<'RETIME'
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND sleep 1)
file(TOUCH_NOCREATE ${staged})
RETIME
pack() { # UMASK OUT [EXTRA_PRE_BUILD_SCRIPT]
  pack_debs "$BUILD" "$SOURCE" "$WORK" "$WORK/$2" "$1" "${3:-}" ||
    { fail "cpack (umask $1) failed: $(tail -20 "$WORK/cpack.log")"; exit 1; }
}
pack 002 out
pack 077 again "$WORK/retime.cmake"
arch=$(dpkg --print-architecture)
deb=$WORK/out/vartola_${VERSION}_$arch.deb
lista_deb=$WORK/out/vartola-lista_${VERSION}_$arch.deb
made=$(cd "$WORK/out" && echo *.deb)
[[ $made == "$(basename "$lista_deb") $(basename "$deb")" ]] ||
  { fail "cpack made $made, not the game's and the list's packages of $VERSION"; exit 1; }
for package in "$deb" "$lista_deb"; do
  name=$(basename "$package")
  cmp -s "$package" "$WORK/again/$name" ||
    fail "$name packed again under umask 077 with other file times differs"
  # Folders 0755, files 0644 or 0755, links as they are, all root's.
  bad=$(dpkg-deb --fsys-tarfile "$package" | tar -tv --numeric-owner |
    awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ || $2 != "0/0"')
  [[ -z $bad ]] || fail "$name has files of other modes or owners: $bad"
done
# ctest's own folder aside, no test writes into the build folder: what is
# newer there now was written while the packages were made.
left=$(find "$BUILD" -newer "$WORK/start" ! -path "$BUILD/Testing" ! -path "$BUILD/Testing/*" | head -5)
[[ -z $left ]] || fail "making the packages changed the build folder: $left"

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
for file in usr/share/vartola/Logo.kuv usr/share/applications/vartola.desktop \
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
# One menu entry, the game's, with the manual as its action (one window
# class, one entry): each starts a launcher of the package by its absolute
# path and shows its icon. The metadata names that entry, and its
# screenshots are the pictures of docs/ at their sizes.
entries=$(cd "$root/usr/share/applications" && echo *)
[[ $entries == vartola.desktop ]] || fail "the menu entries are $entries, not the game's alone"
entry=$root/usr/share/applications/vartola.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$WORK/desktop.out" 2>&1 || fail "vartola.desktop: $(cat "$WORK/desktop.out")"
fi
commands=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" | tr '\n' ' ')
[[ $commands == "/usr/games/vartola /usr/games/vartola-lue " ]] ||
  fail "vartola.desktop starts $commands, not the game and, as its action, the manual"
for command in $commands; do
  [[ -x $root$command ]] || fail "vartola.desktop starts $command, which the package lacks"
done
grep -qx 'Actions=manual;' "$entry" && grep -qx '\[Desktop Action manual\]' "$entry" ||
  fail "the manual is no action of the game's menu entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] ||
  fail "vartola.desktop shows icon '$icon', which the package lacks"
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

# The package's dates are those of the sources: the changelog's newest entry
# and the files' agree; the earlier releases keep their entries, each with
# its own older date. Both packages carry the one changelog and licence of
# their source.
stamp=$(stat -c %Y "$root/usr/share/vartola/Logo.kuv")
changelog=$(zcat "$root/usr/share/doc/vartola/changelog.Debian.gz")
versions=$(sed -n 's/^vartola (\([^)]*\)) .*/\1/p' <<<"$changelog" | tr '\n' ' ')
dates=()
while read -r line; do dates+=("$(date -u -d "$line" +%s)"); done < <(sed -n 's/^ -- .*>  //p' <<<"$changelog")
release=${VERSION##*-}
expected=$VERSION
for ((r = release - 1; r >= 1; r--)); do expected+=" ${VERSION%-*}-$r"; done
[[ $versions == "$expected " ]] || fail "the changelog holds $versions, not $expected"
((${#dates[@]} == release && dates[0] == stamp)) ||
  fail "the changelog's newest entry is not dated as the files are ($(date -u -d "@$stamp"))"
for ((i = 1; i < ${#dates[@]}; i++)); do
  ((dates[i] < dates[i - 1])) || fail "the changelog's entry of ${expected// /, } number $((i + 1)) is not older than the one before"
done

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

# The list service's package: its program, manual page, units and example.
dpkg-deb -x "$lista_deb" "$WORK/lista-root"
lroot=$WORK/lista-root
lfield() { dpkg-deb -f "$lista_deb" "$1"; }
[[ $(lfield Package) == vartola-lista && $(lfield Version) == "$VERSION" && $(lfield Section) == web ]] ||
  fail "the list's package is $(lfield Package) $(lfield Version) in $(lfield Section)"
[[ $(lfield Source) == vartola ]] || fail "the list's package comes from source '$(lfield Source)'"
for relation in Breaks Replaces; do
  [[ $(lfield $relation) == "vartola (<< ${VERSION%-*}-2)" ]] ||
    fail "the list's package $relation '$(lfield $relation)', not the game's package before it moved"
done
[[ $(lfield Depends) == *libsqlite3-0* && $(lfield Depends) == *libpq5* ]] ||
  fail "the list's Depends lacks the database libraries: $(lfield Depends)"
[[ $(field Depends) != *libsqlite3* && $(field Depends) != *libpq* ]] ||
  fail "the game's package still needs a database library: $(field Depends)"
[[ -e $root/usr/bin/vartola-lista || -e $root/usr/share/man/man1 ]] && fail "the game's package holds the list service"
units=$lroot/usr/lib/systemd/system
for file in usr/bin/vartola-lista usr/share/man/man1/vartola-lista.1.gz \
  usr/lib/systemd/system/vartola-lista.service usr/lib/systemd/system/vartola-lista@.service \
  usr/share/doc/vartola-lista/examples/nginx-vartola-lista.conf; do
  [[ -f $lroot/$file ]] || fail "no /$file in the list's package"
done
for file in copyright changelog.Debian.gz; do
  cmp -s "$root/usr/share/doc/vartola/$file" "$lroot/usr/share/doc/vartola-lista/$file" ||
    fail "the list's package has another $file"
done
[[ -z $(find "$lroot" -path '*/etc/*' -o -name '*.wants') ]] || fail "the list's package enables its units"
[[ -z $(dpkg-deb --ctrl-tarfile "$lista_deb" | tar -t | grep -E 'inst|rm$') ]] ||
  fail "the list's package has maintainer scripts"
for unit in vartola-lista.service vartola-lista@.service; do
  text=$(<"$units/$unit")
  for line in DynamicUser=yes StateDirectory=vartola-lista NoNewPrivileges=yes ProtectSystem=strict \
    ProtectHome=yes PrivateTmp=yes PrivateDevices=yes 'LimitNOFILE=[0-9]*' 'ExecStart=/usr/bin/vartola-lista .*'; do
    grep -qx "$line" <<<"$text" || fail "$unit lacks $line"
  done
done
grep -qx 'ExecStart=.* --listen 127.0.0.1:%i --trusted-proxy 127.0.0.1' "$units/vartola-lista@.service" ||
  fail "the template unit does not serve its instance's port behind the proxy at 127.0.0.1"
if have systemd-analyze "the units' check"; then
  cp "$units/vartola-lista.service" "$WORK/vartola-lista.service"
  cp "$units/vartola-lista@.service" "$WORK/vartola-lista@8071.service"
  for unit in "$WORK/vartola-lista.service" "$WORK/vartola-lista@8071.service"; do
    systemd-analyze security --offline=yes --no-pager "$unit" >"$WORK/security.out" 2>&1
    exposure=$(sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) .*/\1/p' "$WORK/security.out")
    [[ -n $exposure ]] && awk "BEGIN { exit !($exposure <= 2.0) }" ||
      fail "$(basename "$unit") is exposed: $(tail -3 "$WORK/security.out")"
    # The unit's own faults; a program or manual missing from this machine is none.
    systemd-analyze verify --man=no "$unit" 2>&1 | grep -v 'is not executable' >"$WORK/verify.out"
    [[ ! -s $WORK/verify.out ]] || fail "$(basename "$unit"): $(cat "$WORK/verify.out")"
  done
fi
example=$lroot/usr/share/doc/vartola-lista/examples/nginx-vartola-lista.conf
grep -q 'proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;' "$example" ||
  fail "the nginx example does not add the client to X-Forwarded-For"
[[ $(grep -c '^ *server 127\.0\.0\.1:[0-9]*;' "$example") -ge 2 ]] ||
  fail "the nginx example does not put several processes behind the proxy"
if have nginx "the nginx example's check"; then
  mkdir "$WORK/nginx"
  sed 's/^\( *listen \)[0-9]*;/\1127.0.0.1:1;/' "$example" >"$WORK/nginx/site.conf"
  printf '%s\n' "pid $WORK/nginx/pid;" "error_log $WORK/nginx/error.log;" 'events {}' \
    "http { access_log off; client_body_temp_path $WORK/nginx/body; proxy_temp_path $WORK/nginx/proxy;" \
    "fastcgi_temp_path $WORK/nginx/f; uwsgi_temp_path $WORK/nginx/u; scgi_temp_path $WORK/nginx/s;" \
    "include $WORK/nginx/site.conf; }" >"$WORK/nginx/nginx.conf"
  nginx -t -q -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" >"$WORK/nginx.out" 2>&1 ||
    fail "nginx refuses the example: $(cat "$WORK/nginx.out")"
fi

# The manual pages: exit status, environment, a date, the version; the
# game's own (section 6) also what its window needs and what the end screen
# calls its manual.
pages=0
for page in "$root"/usr/share/man/man*/*.gz "$lroot"/usr/share/man/man*/*.gz; do
  pages=$((pages + 1))
  name=$(basename "$page" .gz)
  gzip -t "$page" || { fail "$name.gz is damaged"; continue; }
  text=$(zcat "$page")
  parts=('.SH EXIT STATUS' '.SH ENVIRONMENT')
  [[ $name == *.6 ]] && parts+=('.B HOME' '.B DISPLAY' '.B SDL_AUDIODRIVER' 'DEZ.EDO')
  # The files and keys the game has, and the end screen's words as it shows them.
  [[ $name == vartola.6 ]] && parts+=('.I ennatys.dat' $'.B H\n' $'.B Enter\nin the practice')
  [[ $name == vartola-lue.6 ]] && parts+=('"KATSO DEZ.EDO SAADAKSESI LIS\(:A\(:A TIETOA"')
  [[ $name == vartola-lista.1 ]] && parts+=('.BI \-\-trusted\-proxy' 'vartola\-lista@')
  for part in "${parts[@]}"; do
    [[ $text == *"$part"* ]] || fail "$name lacks $part"
  done
  [[ $(head -1 <<<"$text") == ".TH "*" \"$(date -u -d "@$stamp" +%F)\" \"Vartola 2000 ${VERSION%-*}\""* ]] ||
    fail "$name is not dated and versioned: $(head -1 <<<"$text")"
done
((pages == 4)) || fail "the packages have $pages manual pages"

# The programs: stripped, without compiler notes, bound at start.
for program in "$root"/usr/libexec/vartola/* "$lroot"/usr/bin/vartola-lista; do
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
# not touched) over the older game package that held the list service,
# removed without a trace; then purge finds nothing, as the packages keep no
# configuration of their own.
dpkg_root=$WORK/dpkg-root
mkdir -p "$dpkg_root"/var/lib/dpkg/{info,updates,triggers}
touch "$dpkg_root"/var/lib/dpkg/{status,available}
in_root() { dpkg --root="$dpkg_root" --force-depends --force-script-chrootless "$@" >"$WORK/dpkg.out" 2>&1; }
old=$WORK/old-vartola
mkdir -p "$old/DEBIAN" "$old/usr/bin"
echo old >"$old/usr/bin/vartola-lista"
printf '%s\n' 'Package: vartola' "Version: ${VERSION%-*}-1" "Architecture: $arch" \
  'Maintainer: Vartola 2000 -tiimi <tiimi@vartola2000.invalid>' 'Description: the game with the list' >"$old/DEBIAN/control"
dpkg-deb --root-owner-group -b "$old" "$WORK/old.deb" >/dev/null
in_root -i "$WORK/old.deb" || fail "dpkg could not install the older package: $(cat "$WORK/dpkg.out")"
in_root --auto-deconfigure -i "$lista_deb" "$deb" || fail "dpkg could not install the packages over the older one: $(cat "$WORK/dpkg.out")"
[[ -x $dpkg_root/usr/games/vartola ]] || fail "dpkg installed no launcher"
cmp -s "$dpkg_root/usr/bin/vartola-lista" "$lroot/usr/bin/vartola-lista" || fail "dpkg kept the older list service"
in_root -r vartola vartola-lista || fail "dpkg could not remove the packages: $(cat "$WORK/dpkg.out")"
left=$(find "$dpkg_root" -path "$dpkg_root/var" -prune -o ! -type d -print)
[[ -z $left ]] || fail "the removed packages left $left"
for package in vartola vartola-lista; do
  dpkg --root="$dpkg_root" -s "$package" >/dev/null 2>&1 && fail "the removed $package keeps a state to purge"
done

if have appstreamcli "the AppStream metadata"; then
  # A software centre's catalogue, made of the package's files, keeps the
  # Finnish description.
  if appstreamcli compose --help >/dev/null 2>&1; then
    appstreamcli compose --no-color --origin=vartola --prefix=/usr --result-root="$WORK/compose" \
      "$root" >"$WORK/compose.out" 2>&1 || fail "appstreamcli compose failed: $(cat "$WORK/compose.out")"
    catalogue=$(find "$WORK/compose" -name '*.xml.gz' | head -1)
    # Paragraphs of the description in English and in Finnish.
    counts=$([[ -n $catalogue ]] && zcat "$catalogue" | awk '
      /<description>/ { lang = "en" } /<description xml:lang="fi">/ { lang = "fi" }
      /<\/description>/ { lang = "" } /<releases>/ { exit } lang != "" && /<p>/ { n[lang]++ }
      END { print n["en"] + 0, n["fi"] + 0 }')
    read -r english finnish <<<"${counts:-0 0}"
    ((english > 0 && english == finnish)) ||
      fail "the composed catalogue's description has English and Finnish paragraphs ${counts:-none}"
  else
    echo "skipped: appstreamcli compose (appstream-compose is not installed)"
  fi
fi

if have lintian "lintian's check of the packages"; then
  # Tags are printed for the log; an error, or a folder or file of an odd
  # mode, fails the test.
  for package in "$deb" "$lista_deb"; do
    lintian --fail-on error --display-info "$package" >"$WORK/lintian.out" 2>&1
    status=$?
    cat "$WORK/lintian.out"
    ((status == 0)) || fail "lintian reports errors in $(basename "$package") (exit $status)"
    grep -E 'non-standard-(dir|file)-perm' "$WORK/lintian.out" && fail "lintian finds odd modes"
  done
fi

if ((FAILED)); then
  echo "package test failed"
  exit 1
fi
echo "package test passed"
