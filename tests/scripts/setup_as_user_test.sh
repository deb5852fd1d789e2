#!/bin/bash
# setup_as_user_test.sh: scripts/setup.sh run by a user who is not root, with packages or the
# tests' locale missing: without sudo, and with a sudo that refuses, it prints the one su -c
# command that does exactly what is missing, and stops before building.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: setup_as_user_test.sh SOURCE_FOLDER
set -u
source_dir=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "setup-as-user: $*"; exit 1; }

# A PATH of its own: only the tools setup.sh needs, a user id of 1000, the packages named in
# $work/missing not installed, the locales in $work/locales generated, and no sudo (until the
# last case adds one that refuses).
bin=$work/bin
mkdir "$bin"
for tool in bash env dirname grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\ngrep -qx "$3" %s && exit 1\nprintf "install ok installed"\n' "$work/missing" \
  >"$bin/dpkg-query"
printf '#!/bin/sh\ncat %s\n' "$work/locales" >"$bin/locale"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/locale"

apt_line="apt-get update && apt-get install --no-install-recommends cmake lintian"
locale_line="echo ru_RU.UTF-8 UTF-8 >> /etc/locale.gen && locale-gen"
# check CASE MISSING_PACKAGES LOCALES EXPECTED_SU_COMMAND
check() {
  printf '%s\n' $2 >"$work/missing"
  printf '%s\n' $3 >"$work/locales"
  PATH=$bin bash "$source_dir/scripts/setup.sh" test >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 1 ] || { cat "$work/out"; fail "$1: exit status $status, not 1"; }
  grep -qxF "  su -c '$4'" "$work/out" || { cat "$work/out"; fail "$1: no line su -c '$4'"; }
  ! grep -q 'command not found' "$work/out" || { cat "$work/out"; fail "$1: a command was missing"; }
}
check "packages, no sudo" "cmake lintian" "C.utf8 ru_RU.utf8" "$apt_line"
check "locale, no sudo" "" "C.utf8 POSIX" "$locale_line"
check "both, no sudo" "cmake lintian" "C.utf8" "$apt_line && $locale_line"
printf '#!/bin/sh\necho "user is not in the sudoers file." >&2\nexit 1\n' >"$bin/sudo"
chmod +x "$bin/sudo"
check "packages, sudo refuses" "cmake lintian" "ru_RU.utf8" "$apt_line"
check "locale, sudo refuses" "" "C.utf8" "$locale_line"
echo "setup-as-user: the su -c line names what is missing, with and without sudo"
