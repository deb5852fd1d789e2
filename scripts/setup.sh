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
# Qt TextToSpeech 6.4 needs the QML integration headers to build; the host speaks through
# speech-dispatcher and espeak-ng (and stays silent without them).
packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libjpeg-dev fonts-wine
          file dpkg-dev libxcb1-dev libxcb-randr0-dev qt6-translations-l10n
          qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
          speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins)
if [ "$want" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
             xvfb xauth xdotool desktop-file-utils appstream libjpeg-turbo-progs reuse
             lintian qt6-gtk-platformtheme pulseaudio pulseaudio-utils espeak-ng locales)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Without root and without sudo (a Debian installed with a root password has no sudo), say what
# to run as root and stop: nothing can be built before the packages are there.
ask_root() {
  echo "setup.sh: these Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (su asks for the root password), then run this command again:" >&2
  echo "  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'" >&2
  exit 1
}
install_missing() {
  echo "Installing: ${missing[*]}"
  "$@" apt-get update -qq &&
    "$@" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${missing[@]}"
}
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    install_missing
  else
    # sudo may be there and still refuse this user.
    command -v sudo >/dev/null || ask_root
    install_missing sudo || ask_root
  fi
fi

# The voice's own test speaks on a Russian desktop; speech-dispatcher is not even spawned under a
# locale that has not been generated.
if [ "$want" = test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Generating the locale ru_RU.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi

if [ "$want" = test ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_WERROR=ON \
    -DKUBYRKA_BUILD_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_BUILD_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target kubyrka
fi
