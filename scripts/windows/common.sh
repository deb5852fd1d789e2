# common.sh: shared settings of the Windows scripts (sourced, not run): where the cache is, which
# packages the cross build needs, and how they are installed.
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
                  xvfb xauth xdotool imagemagick fonts-wine icoutils xclip python3)

# windows_apt_install PACKAGE...: installs what is missing, waiting for other apt runs.
windows_apt_install() {
  local missing=() p sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
}
