#!/usr/bin/env bash
# test.sh: the Windows build tested here under wine: the engine's, the session's, the Словарик's
# and the dialogue's tests, then the installer as a family and a school would use it
# (user_test.sh), its own edges (installer_test.sh), the host's voice heard (voice_test.sh) and the
# game ending when its window closes, after every screen of a game with the voice on
# (close_test.sh). Builds the Windows libraries first
# when the cache has none.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/windows/test.sh   (no display needed; each step prints what it took)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
cd "$here/../.."

started=$(date +%s)
"$here/build.sh"
built=$(date +%s)

echo "== Windows: the tests under wine"
prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
(
  export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset DISPLAY WAYLAND_DISPLAY
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Windows has Tahoma; a fresh prefix has none. Wine's own stands in, as in the user test.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
     "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -p  # kept up between the tests, so that no test waits for wine to start
  # Wine's own services start with the first program and live as long as the server; started
  # here, they do not hold CTest's output pipes open (CTest would wait for them forever).
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  cd build-windows
  ctest --output-on-failure -j4
)
tested=$(date +%s)

echo "== Windows: the installer under wine, as a user"
"$here/user_test.sh" "$(ls build-windows/kubyrka-*-windows-x64.exe | head -n1)"
used=$(date +%s)

echo "== Windows: the installer's own edges under wine"
"$here/installer_test.sh" "$(ls build-windows/kubyrka-*-windows-x64.exe | head -n1)"
edged=$(date +%s)

echo "== Windows: the host's voice under wine, heard on a null sink"
"$here/voice_test.sh" "$(ls build-windows/kubyrka-*-windows-x64.exe | head -n1)"
heard=$(date +%s)

echo "== Windows: the game ends when its window closes, after every screen"
"$here/close_test.sh" "$(ls build-windows/kubyrka-*-windows-x64.exe | head -n1)"
echo "Windows: build $((built - started)) s, tests under wine $((tested - built)) s," \
     "user test $((used - tested)) s, installer test $((edged - used)) s," \
     "voice test $((heard - edged)) s, close test $(( $(date +%s) - heard )) s."
