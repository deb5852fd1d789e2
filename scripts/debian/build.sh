#!/usr/bin/env bash
# build.sh: builds Кубырка's Debian source and binary packages in a clean bookworm chroot, as
# Debian's build daemons do (a fresh debootstrap chroot, only the Build-Depends installed, the
# build as a user without root, the tests in dh_auto_test), then checks the .changes (source and
# binaries) with lintian --pedantic: no error and no warning.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/debian/build.sh   (as root: it makes a chroot)
#   Writes build-debian/chroot/: the .dsc, the source tarball, the .debs, the .buildinfo and the
#   .changes, with build.log and lintian.txt. KUBYRKA_JOBS (default: the cores, at most 8) sets
#   the build's parallel jobs; DEB_BUILD_OPTIONS=nocheck leaves the tests out.
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ "$(id -u)" -eq 0 ] || { echo "build.sh: run as root (it makes and enters a chroot)" >&2; exit 1; }
install_packages "" lintian

out=$debian_top/build-debian/chroot
rm -rf "$out"
mkdir -p "$out"
trap debian_chroot_stop EXIT
started=$(date +%s)
debian_chroot_start buildd
src=/build/kubyrka-$debian_version
debian_copy_tree "$debian_chroot$src"
echo "== Build-Depends"
debian_in_chroot apt-get -y -qq build-dep "$src/" >"$out/build-dep.log" 2>&1 ||
  { cat "$out/build-dep.log" >&2; exit 1; }
prepared=$(date +%s)

echo "== dpkg-buildpackage in the chroot"
jobs=${KUBYRKA_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
debian_in_chroot useradd --create-home builder
debian_in_chroot chown -R builder: /build
if ! debian_in_chroot runuser -u builder -- env HOME=/home/builder \
     DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
     sh -c "cd $src && dpkg-buildpackage -us -uc" >"$out/build.log" 2>&1; then
  tail -60 "$out/build.log" >&2
  echo "build.sh: dpkg-buildpackage failed (build-debian/chroot/build.log)" >&2
  exit 1
fi
built=$(date +%s)
cp "$debian_chroot"/build/kubyrka*_"$debian_version"* "$out/"
changes=$(ls "$out"/kubyrka_"$debian_version"_*.changes)

echo "== lintian --pedantic $(basename "$changes")"
lintian --pedantic --display-experimental "$changes" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
echo "chroot and Build-Depends: $((prepared - started)) s; dpkg-buildpackage: $((built - prepared)) s"
for f in "$out"/*.deb "$out"/*.tar.*; do
  echo "$(basename "$f"): $(stat -c %s "$f") bytes"
done
if grep -E '^(E|W): ' "$out/lintian.txt" >/dev/null; then
  echo "build.sh: lintian found errors or warnings" >&2
  exit 1
fi
echo "OK: source and binary packages built in a clean bookworm chroot, lintian clean"
