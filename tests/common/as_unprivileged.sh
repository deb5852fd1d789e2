#!/bin/bash
# as_unprivileged.sh: runs a test program as an account without root's rights, for the cases
# that only such an account shows (a folder it may not write, a file it may not read). CI runs
# as root, which reads and writes everything.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: as_unprivileged.sh PROGRAM [ARGS...]
#   Not root: runs PROGRAM as it is. Root: runs a copy of PROGRAM as the system's own account
#   "nobody" (no account is made), in a HOME and temporary folder of its own that go afterwards;
#   a copy, since nobody may not reach the build folder.
set -euo pipefail
program=$1
shift
if [ "$(id -u)" != 0 ]; then exec "$program" "$@"; fi
command -v setpriv >/dev/null || { echo "no setpriv (Debian: util-linux)" >&2; exit 77; }
id nobody >/dev/null 2>&1 || { echo "no account nobody" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/home"
chown nobody "$work/home"
cp "$program" "$work/"
cd "$work/home"
setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
  env HOME="$work/home" TMPDIR="$work/home" XDG_RUNTIME_DIR= "$work/$(basename "$program")" "$@"
