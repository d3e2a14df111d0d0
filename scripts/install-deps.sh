#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev libfreetype-dev fonts-pc zlib1g-dev
  libgtest-dev libbenchmark-dev clang
  xvfb xdotool imagemagick x11-utils x11-xkb-utils openbox
  valgrind strace
  dpkg-dev file lintian desktop-file-utils appstream appstream-compose ninja-build systemd
  libboost1.81-dev libcpp-httplib-dev libssl-dev libsqlite3-dev libpq-dev
  postgresql chromium chromium-driver curl wrk nginx-light
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
