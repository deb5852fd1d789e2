# common.sh: shared parts of the Debian scripts (sourced, not run): the package's version, the
# source tree as git tracks it, and a clean bookworm chroot made by debootstrap and cached.
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

debian_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$debian_top/scripts/packages.sh"
# The chroot's tarball and the packages it downloads live outside the checkout, so that a second
# run, from any clone, starts in seconds.
KUBYRKA_DEBIAN_CACHE=${KUBYRKA_DEBIAN_CACHE:-/var/cache/kubyrka-debian}
debian_version=$(dpkg-parsechangelog -l "$debian_top/debian/changelog" -S Version)

# debian_mirror: the Debian mirror this machine's apt uses (KUBYRKA_DEBIAN_MIRROR chooses another).
debian_mirror() {
  if [ -n "${KUBYRKA_DEBIAN_MIRROR:-}" ]; then echo "$KUBYRKA_DEBIAN_MIRROR"; return; fi
  local uri
  uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }')
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ { print $2; exit }' \
                         /etc/apt/sources.list 2>/dev/null)
  echo "${uri:-http://deb.debian.org/debian}"
}

# debian_copy_tree DIR: the files of the working tree, as they are now, into DIR: those git
#   tracks and the new ones it does not ignore (no build folders, no scratch stores).
debian_copy_tree() {
  local dir=$1
  mkdir -p "$dir"
  (cd "$debian_top" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
     [ -e "$f" ] && printf '%s\0' "$f"
   done | xargs -0 cp -a --parents -t "$dir")
}

# debian_base_tarball VARIANT: prints the path of the cached bookworm system of the debootstrap
#   VARIANT (buildd: with build-essential; minbase: the least apt runs on), a gzipped tarball as
#   piuparts takes it, made first when missing.
debian_base_tarball() {
  local variant=$1 tarball=$KUBYRKA_DEBIAN_CACHE/bookworm-$1.tgz
  mkdir -p "$KUBYRKA_DEBIAN_CACHE/archives/partial"
  if [ ! -s "$tarball" ]; then
    install_packages "" debootstrap >&2
    local fresh
    fresh=$(mktemp -d "$KUBYRKA_DEBIAN_CACHE/debootstrap.XXXXXX")
    chmod 755 "$fresh"  # the system's root, as the tarball keeps it
    echo "debootstrap --variant=$variant bookworm from $(debian_mirror)" >&2
    debootstrap --variant="$variant" --cache-dir="$KUBYRKA_DEBIAN_CACHE/archives" bookworm \
      "$fresh" "$(debian_mirror)" >"$fresh.log" 2>&1 ||
      { tail -20 "$fresh.log" >&2; rm -rf "$fresh"; return 1; }
    tar -C "$fresh" -czf "$tarball.tmp" . && mv "$tarball.tmp" "$tarball"
    rm -rf "$fresh" "$fresh.log"
  fi
  echo "$tarball"
}

debian_chroot=""
# debian_chroot_start VARIANT: unpacks a fresh bookworm system of that VARIANT (see above) into a
#   folder of its own under the cache; mounts /proc, /dev and /dev/pts and shares apt's downloads
#   with later runs. Sets debian_chroot. Stop it with debian_chroot_stop (from an EXIT trap).
debian_chroot_start() {
  local tarball
  tarball=$(debian_base_tarball "$1")
  debian_chroot=$(mktemp -d "$KUBYRKA_DEBIAN_CACHE/chroot.XXXXXX")
  tar -C "$debian_chroot" -xf "$tarball"
  chmod 755 "$debian_chroot"  # apt downloads as a user of its own
  # No service starts inside, and apt reaches the mirror by the host's name service.
  printf '#!/bin/sh\nexit 101\n' >"$debian_chroot/usr/sbin/policy-rc.d"
  chmod 755 "$debian_chroot/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$debian_chroot/etc/resolv.conf"
  echo "deb $(debian_mirror) bookworm main" >"$debian_chroot/etc/apt/sources.list"
  echo 'APT::Install-Recommends "false";' >"$debian_chroot/etc/apt/apt.conf.d/90kubyrka"
  mount -t proc proc "$debian_chroot/proc"
  mount --bind /dev "$debian_chroot/dev"
  mount --bind /dev/pts "$debian_chroot/dev/pts"
  mount --bind "$KUBYRKA_DEBIAN_CACHE/archives" "$debian_chroot/var/cache/apt/archives"
  debian_in_chroot apt-get -qq update
}

# debian_in_chroot COMMAND...: runs COMMAND as root in the chroot, in a plain environment.
debian_in_chroot() {
  chroot "$debian_chroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

debian_chroot_stop() {
  [ -n "$debian_chroot" ] || return 0
  local m
  for m in var/cache/apt/archives dev/pts dev proc; do
    umount "$debian_chroot/$m" 2>/dev/null || umount -l "$debian_chroot/$m" 2>/dev/null || true
  done
  # Only once nothing is mounted inside any more, so that rm never reaches the host's /dev.
  if ! grep -q " $debian_chroot/" /proc/mounts; then rm -rf "$debian_chroot"; fi
  debian_chroot=""
}
