# common.sh: shared settings of the Windows scripts (sourced, not run): where the cache is, which
# packages the cross build needs, and how they are installed (scripts/packages.sh).
# SPDX-License-Identifier: GPL-3.0-or-later

# The libraries built for Windows live outside the checkout so that every clone shares them.
if [ -z "${KUBYRKA_WINDOWS_CACHE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    KUBYRKA_WINDOWS_CACHE=/var/cache/kubyrka-windows
  else
    KUBYRKA_WINDOWS_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/kubyrka-windows"
  fi
fi
export KUBYRKA_WINDOWS_CACHE
# Qt, libjpeg and GoogleTest for Windows, installed into one prefix.
export KUBYRKA_WINDOWS_DEPS="$KUBYRKA_WINDOWS_CACHE/deps"

windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools nasm cmake ninja-build dpkg-dev
                  qt6-base-dev qt6-base-private-dev googletest xz-utils wine wine64 nsis
                  xvfb xauth xdotool openbox imagemagick fonts-wine icoutils xclip python3)

# windows_apt_install PACKAGE...: installs what is missing, the way every script does.
source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"
windows_apt_install() { install_packages "" "$@"; }

# enable_deb_src PACKAGE: apt-get source needs a deb-src entry for the archive the binaries come
# from; added when PACKAGE's source cannot be found.
enable_deb_src() {
  if ! apt-get source --print-uris "$1" >/dev/null 2>&1; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/kubyrka-deb-src.sources >/dev/null
    else
      sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
        $sudo tee /etc/apt/sources.list.d/kubyrka-deb-src.list >/dev/null
    fi
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
}

# install_game INSTALLER FOLDER: a fresh wine prefix in $work/prefix (exported, with wine's quiet
# settings), its services started, and the game installed silently into the Windows folder
# FOLDER; sets `game` to the installed Kubyrka.exe. For the tests that play the installed game.
install_game() {
  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; return 1; }
  wineserver -w
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 </dev/null
  wine "$1" /S "/D=$2" >"$work/install.log" 2>&1 ||
    { echo "the installer exited with $?"; return 1; }
  game="$WINEPREFIX/drive_c/$(echo "${2#C:\\}" | tr '\\' /)/Kubyrka.exe"
  [ -f "$game" ] || { echo "no $game"; return 1; }
}
