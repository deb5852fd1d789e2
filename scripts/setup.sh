#!/usr/bin/env bash
# setup.sh: installs the Debian 12 packages Кубырка needs and builds it into build/.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/setup.sh [play|test]  (test also installs what the tests and benchmarks need)
set -euo pipefail
cd "$(dirname "$0")/.."

want=${1:-play}
# file and dpkg-dev let CPack build the Debian package from this build (see README).
packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libjpeg-dev fonts-wine
          file dpkg-dev)
if [ "$want" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             xvfb xauth xdotool desktop-file-utils appstream libjpeg-turbo-progs reuse
             lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$want" = test ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_WERROR=ON \
    -DKUBYRKA_BUILD_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_BUILD_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target kubyrka
fi
