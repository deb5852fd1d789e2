# packages.sh: the one way the scripts install Debian packages (sourced, not run).
# SPDX-License-Identifier: GPL-3.0-or-later
# install_packages LOCALE PACKAGE...: installs the PACKAGEs that are missing and, unless LOCALE is
#   "", generates that locale (e.g. ru_RU.UTF-8) when it is not: as they are when run by root,
#   through sudo where there is one, waiting for other apt runs. Where neither works (a Debian
#   installed with a root password has no sudo) it prints the one line to run as root and exits
#   with status 1: nothing can be built or tested before that is done.
# shellcheck shell=bash

install_packages() {
  local locale=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local need_locale=false
  if [ -n "$locale" ]; then
    # locale -a spells ru_RU.UTF-8 as ru_RU.utf8.
    local listed=${locale/.UTF-8/.utf8}
    locale -a 2>/dev/null | grep -qix "$listed" || need_locale=true
  fi
  [ ${#missing[@]} -gt 0 ] || $need_locale || return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || _packages_ask_root "$locale" $need_locale "${missing[@]}"
    as_root=(sudo)
  fi
  # sudo may be there and still refuse this user.
  _as_root_or_ask() {
    "${as_root[@]}" "$@" || { [ ${#as_root[@]} -eq 0 ] && exit 1
                             _packages_ask_root "$locale" $need_locale "${missing[@]}"; }
  }
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    _as_root_or_ask apt-get -o DPkg::Lock::Timeout=600 update -qq
    _as_root_or_ask env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install \
      -y -qq --no-install-recommends "${missing[@]}"
  fi
  if $need_locale; then
    echo "Generating the locale $locale"
    _as_root_or_ask sed -i "s/^# *\\($locale UTF-8\\)/\\1/" /etc/locale.gen
    if ! grep -q "^$locale UTF-8" /etc/locale.gen; then
      echo "$locale UTF-8" | _as_root_or_ask tee -a /etc/locale.gen >/dev/null
    fi
    _as_root_or_ask locale-gen >/dev/null
  fi
}

# _packages_ask_root LOCALE NEED_LOCALE PACKAGE...: says what to run as root, and exits.
_packages_ask_root() {
  local locale=$1 need_locale=$2
  shift 2
  local steps=()
  if [ $# -gt 0 ]; then
    echo "${0##*/}: these Debian packages are missing: $*" >&2
    steps+=("apt-get update && apt-get install --no-install-recommends $*")
  fi
  if $need_locale; then
    echo "${0##*/}: the tests need the locale $locale, which is not generated" >&2
    steps+=("echo $locale UTF-8 >> /etc/locale.gen && locale-gen")
  fi
  local line=${steps[0]}
  [ ${#steps[@]} -eq 1 ] || line="${steps[0]} && ${steps[1]}"
  echo "Run this as root (su asks for the root password), then run this command again:" >&2
  echo "  su -c '$line'" >&2
  exit 1
}
