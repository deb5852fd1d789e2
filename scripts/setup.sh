#!/usr/bin/env bash
# setup.sh: installs the Debian 12 packages Кубырка needs and builds it into build/.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/setup.sh [play|test]  (test also installs what the tests and benchmarks need)
set -euo pipefail
cd "$(dirname "$0")/.."

want=${1:-play}
# file and dpkg-dev let CPack build the Debian package from this build (see README).
# libxcb-randr0-dev: the window's automatic scale asks the X server for the screen's size.
# qt6-translations-l10n: Qt's own texts (the text boxes' menu) in Russian.
# libspeechd-dev: the host speaks through speech-dispatcher's own client library, with espeak-ng
# (and stays silent without the service).
packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libjpeg-dev fonts-wine
          file dpkg-dev libxcb1-dev libxcb-randr0-dev qt6-translations-l10n
          libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins)
if [ "$want" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             xvfb xauth xdotool desktop-file-utils appstream libjpeg-turbo-progs reuse
             lintian qt6-gtk-platformtheme pulseaudio pulseaudio-utils espeak-ng locales)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The voice's own test speaks on a Russian desktop; speech-dispatcher is not even spawned under a
# locale that has not been generated.
need_locale=false
if [ "$want" = test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  need_locale=true
fi

# Without root and without sudo (a Debian installed with a root password has no sudo), say what
# to run as root and stop: nothing can be built or tested before that is done.
ask_root() {
  local steps=()
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup.sh: these Debian packages are missing: ${missing[*]}" >&2
    steps+=("apt-get update && apt-get install --no-install-recommends ${missing[*]}")
  fi
  if $need_locale; then
    echo "setup.sh: the tests need the locale ru_RU.UTF-8, which is not generated" >&2
    steps+=("echo ru_RU.UTF-8 UTF-8 >> /etc/locale.gen && locale-gen")
  fi
  local line=${steps[0]}
  [ ${#steps[@]} -eq 1 ] || line="${steps[0]} && ${steps[1]}"
  echo "Run this as root (su asks for the root password), then run this command again:" >&2
  echo "  su -c '$line'" >&2
  exit 1
}
as_root=()
if [ ${#missing[@]} -gt 0 ] || $need_locale; then
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || ask_root
    as_root=(sudo)
  fi
fi
# sudo may be there and still refuse this user.
as_root_or_ask() { "${as_root[@]}" "$@" || { [ ${#as_root[@]} -eq 0 ] && exit 1; ask_root; }; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root_or_ask apt-get update -qq
  as_root_or_ask env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install \
    -y -qq --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
  echo "Generating the locale ru_RU.UTF-8"
  as_root_or_ask sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  if ! grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'ru_RU.UTF-8 UTF-8' | as_root_or_ask tee -a /etc/locale.gen >/dev/null
  fi
  as_root_or_ask locale-gen >/dev/null
fi

if [ "$want" = test ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_WERROR=ON \
    -DKUBYRKA_BUILD_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_BUILD_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target kubyrka
fi
