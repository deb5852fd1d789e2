#!/usr/bin/env bash
# autopkgtest.sh: runs debian/tests on the packages of build-debian/chroot/ (scripts/debian/
# build.sh), installed as a user installs them, in a fresh bookworm chroot through autopkgtest's
# chroot runner: the game's window under Xvfb and SIGTERM, the Словарик on the starter words, the
# manual pages.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/debian/autopkgtest.sh   (as root: it makes a chroot)
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ "$(id -u)" -eq 0 ] || { echo "autopkgtest.sh: run as root" >&2; exit 1; }
install_packages "" autopkgtest
cd "$debian_top"
debs=(build-debian/chroot/kubyrka_"$debian_version"_*.deb)
[ -f "${debs[0]}" ] || { echo "autopkgtest.sh: no package; run scripts/debian/build.sh first" >&2; exit 1; }
work=$debian_top/build-debian/autopkgtest
rm -rf "$work"
mkdir -p "$work"
started=$(date +%s)
trap debian_chroot_stop EXIT
# The minimal system autopkgtest installs the tests' Depends into.
debian_chroot_start minbase
status=0
autopkgtest --output-dir="$work/out" --summary-file="$work/summary" "${debs[@]}" \
  build-debian/chroot/kubyrka_"$debian_version".dsc -- chroot "$debian_chroot" \
  >"$work/autopkgtest.log" 2>&1 || status=$?
cat "$work/summary" 2>/dev/null || tail -40 "$work/autopkgtest.log"
echo "autopkgtest: $(( $(date +%s) - started )) s, status $status"
# 0: all passed; 2: some were skipped, none failed; anything else is a failure.
[ "$status" -eq 0 ] || [ "$status" -eq 2 ] || exit 1
echo "OK: the installed package passed its autopkgtests"
