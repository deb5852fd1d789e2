#!/usr/bin/env bash
# build.sh: cross-builds Кубырка for 64-bit Windows into build-windows/: the game, the engine's
# tests, and the installer build-windows/kubyrka-<version>-windows-x64.exe (NSIS, per user).
# Builds the Windows libraries first when the cache has none (scripts/windows/build-qt.sh).
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
cd "$here/../.."

windows_apt_install "${windows_packages[@]}"
"$here/build-qt.sh"
"$here/build-espeak.sh"

started=$(date +%s)
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DKUBYRKA_WINDOWS_DEPS="$KUBYRKA_WINDOWS_DEPS" -DCMAKE_PREFIX_PATH="$KUBYRKA_WINDOWS_DEPS" \
  -DKUBYRKA_ESPEAK_DIR="$KUBYRKA_WINDOWS_CACHE/espeak" \
  -DCMAKE_BUILD_TYPE=Release -DKUBYRKA_WERROR=ON -DKUBYRKA_BUILD_TESTS=ON >/dev/null
cmake --build build-windows -j"$(nproc)"
rm -f build-windows/kubyrka-*-windows-x64.exe
(cd build-windows && cpack -G NSIS >cpack.log 2>&1) || { cat build-windows/cpack.log; exit 1; }
installer=$(ls build-windows/kubyrka-*-windows-x64.exe)
echo "Windows build: $installer ($(du -h "$installer" | cut -f1)) in $(( $(date +%s) - started )) s."
