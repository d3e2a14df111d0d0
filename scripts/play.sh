#!/usr/bin/env bash
# Builds the game and starts it in its game folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTOLA_BUILD:-$top/build}

"$top/scripts/install-deps.sh"
# The build type of scripts/test.sh and scripts/lista.sh too: the three share
# the build folder, and none makes the others build everything again.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only what the game folder needs: the tests and the tools come with scripts/test.sh.
cmake --build "$build" --target game -j"$(nproc)"
cd "$build/game"
exec ./varto
