#!/usr/bin/env bash
# setup.sh: installs the Debian 12 packages Кубырка needs and builds it into build/.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/setup.sh [play|test]  (test also installs what the tests and benchmarks need)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

want=${1:-play}
# file and dpkg-dev let CPack build the Debian package from this build (see README).
# libxcb-randr0-dev: the window's automatic scale asks the X server for the screen's size.
# qt6-translations-l10n: Qt's own texts (the text boxes' menu) in Russian.
# qt6-svg-dev: the Словарик draws the learnt tree as an SVG picture.
# libspeechd-dev: the host speaks through speech-dispatcher's own client library, with espeak-ng
# (and stays silent without the service).
# libuchardet-dev: the Словарик names the code page of a text to import (KOI8-R, CP866...).
# openbox: the window's size is tested under a real window manager, its frame and a panel;
# x11-utils: xprop reads the full-screen state the window manager gives the window.
# qt6-base-private-dev: full screen changes Qt's scale factor while the game runs.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libjpeg-dev fonts-wine
          file dpkg-dev libxcb1-dev libxcb-randr0-dev qt6-translations-l10n qt6-svg-dev
          libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins
          libuchardet-dev)
if [ "$want" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             xvfb xauth xdotool desktop-file-utils appstream libjpeg-turbo-progs reuse
             lintian qt6-gtk-platformtheme pulseaudio pulseaudio-utils espeak-ng locales
             openbox x11-utils)
  # A blind child's game with the screen reader for real: Orca on an AT-SPI bus, its Python
  # modules, and the session bus the test starts for it.
  packages+=(orca python3-pyatspi gir1.2-atspi-2.0 python3-speechd at-spi2-core dbus-daemon dbus-bin)
fi

# The tests' voice speaks on a Russian desktop; speech-dispatcher is not even spawned under a
# locale that has not been generated.
locale=""
[ "$want" = test ] && locale=ru_RU.UTF-8
install_packages "$locale" "${packages[@]}"

if [ "$want" = test ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_WERROR=ON \
    -DKUBYRKA_BUILD_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_BUILD_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target kubyrka
fi
