#!/bin/bash
# setup_as_user_test.sh: scripts/setup.sh run by a user who is not root, with a package missing:
# without sudo, and with a sudo that refuses, it prints the su -c command that installs exactly
# what is missing, and stops before building.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: setup_as_user_test.sh SOURCE_FOLDER
set -u
source_dir=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "setup-as-user: $*"; exit 1; }

# A PATH of its own: only the tools setup.sh needs, a user id of 1000, everything installed
# but cmake and lintian, and no sudo (the second run adds one that refuses).
bin=$work/bin
mkdir "$bin"
for tool in bash env dirname grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\ncase "$3" in cmake|lintian) exit 1 ;; esac\nprintf "install ok installed"\n' \
  >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"

check() {
  PATH=$bin bash "$source_dir/scripts/setup.sh" test >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 1 ] || { cat "$work/out"; fail "$1: exit status $status, not 1"; }
  grep -qx "  su -c 'apt-get update && apt-get install --no-install-recommends cmake lintian'" \
    "$work/out" || { cat "$work/out"; fail "$1: no su -c line for cmake and lintian"; }
  ! grep -q 'command not found' "$work/out" || { cat "$work/out"; fail "$1: a command was missing"; }
}
check "no sudo"
printf '#!/bin/sh\necho "user is not in the sudoers file." >&2\nexit 1\n' >"$bin/sudo"
chmod +x "$bin/sudo"
check "sudo refuses"
echo "setup-as-user: the su -c line names what is missing, with and without sudo"
