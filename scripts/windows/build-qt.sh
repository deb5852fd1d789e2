#!/usr/bin/env bash
# build-qt.sh: builds the libraries the Windows build needs (qtbase, libjpeg-turbo, GoogleTest) with
# mingw-w64 from Debian's own sources into the cache folder; does nothing when they are already there.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/windows/build-qt.sh   (KUBYRKA_WINDOWS_CACHE chooses the cache folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
toolchain="$here/../../cmake/mingw-w64-x86_64.cmake"

windows_apt_install g++-mingw-w64-x86-64-posix mingw-w64-tools nasm cmake ninja-build dpkg-dev \
  qt6-base-dev qt6-base-private-dev googletest libjpeg62-turbo xz-utils

# The Windows Qt must be the same release as the host Qt whose moc, rcc and uic it uses.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo)

# Only what the game needs: Core, Gui, Widgets, Network (local sockets: a second start reaches the
# running game), the windows platform plugin and style, and Test for
# the dialogue tests. The +dfsg tarball has no wintab, so no tablet events; without Direct2D the
# DirectWrite 3 code of the platform plugin does not link. OpenGL stays: the windows platform
# plugin of 6.4 does not build without it (the game never uses it; opengl32.dll is Windows' own).
qt_flags=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
          -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
          -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
          -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
          -DFEATURE_testlib=ON -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF
          -DFEATURE_directwrite3=OFF -DFEATURE_jpeg=OFF -DFEATURE_icu=OFF
          -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
          -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
          -DFEATURE_system_doubleconversion=OFF)
# What the cache was built from: the sources' versions, the options and the toolchain (without
# its comments). Anything else in this script may change without a rebuild.
recipe=$(printf '%s\n' "${qt_flags[@]}" | cat - <(grep -v '^#' "$toolchain") | sha256sum | cut -c1-16)
stamp="qt6-base $qt_version; libjpeg-turbo $jpeg_version; googletest $gtest_version; $recipe"

mkdir -p "$KUBYRKA_WINDOWS_CACHE"
exec 9>"$KUBYRKA_WINDOWS_CACHE/.lock"
flock 9   # one build at a time; a second run waits and then finds the cache in place
if [ "$(cat "$KUBYRKA_WINDOWS_DEPS/.stamp" 2>/dev/null)" = "$stamp" ]; then
  echo "Windows libraries are up to date in $KUBYRKA_WINDOWS_DEPS; nothing to do."
  exit 0
fi

enable_deb_src qt6-base

started=$(date +%s)
jobs=$(nproc)
work="$KUBYRKA_WINDOWS_CACHE/work"
prefix="$KUBYRKA_WINDOWS_CACHE/deps.new"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"

echo "== sources (qt6-base $qt_version, libjpeg-turbo $jpeg_version)"
apt-get source -qq qt6-base="$qt_version" libjpeg-turbo="$jpeg_version" >sources.log 2>&1 ||
  { cat sources.log; exit 1; }
qt_src=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
jpeg_src=$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)

cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
       -DCMAKE_INSTALL_PREFIX="$prefix" -DKUBYRKA_WINDOWS_DEPS="$prefix")

echo "== libjpeg-turbo"
cmake -S "$jpeg_src" -B build-jpeg "${cross[@]}" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF \
  -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON >build-jpeg.log 2>&1 || { cat build-jpeg.log; exit 1; }
cmake --build build-jpeg -j"$jobs" >>build-jpeg.log 2>&1 || { tail -50 build-jpeg.log; exit 1; }
cmake --install build-jpeg --strip >>build-jpeg.log 2>&1

echo "== googletest"
cmake -S /usr/src/googletest -B build-gtest "${cross[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
  >build-gtest.log 2>&1 || { cat build-gtest.log; exit 1; }
cmake --build build-gtest -j"$jobs" >>build-gtest.log 2>&1 || { tail -50 build-gtest.log; exit 1; }
cmake --install build-gtest >>build-gtest.log 2>&1

echo "== qtbase (${#qt_flags[@]} options, $jobs jobs)"
cmake -S "$qt_src" -B build-qt "${cross[@]}" "${qt_flags[@]}" >build-qt.log 2>&1 ||
  { tail -80 build-qt.log; exit 1; }
cmake --build build-qt -j"$jobs" >>build-qt.log 2>&1 || { grep -m20 -B2 -A8 'error' build-qt.log; exit 1; }
cmake --install build-qt --strip >>build-qt.log 2>&1

# Qt's DLLs go out under the LGPL: keep its licence texts and a note of where the source is.
mkdir -p "$prefix/share/qt-licence"
cp "$qt_src"/LICENSES/LGPL-3.0-only.txt "$qt_src"/LICENSES/GPL-2.0-only.txt \
   "$qt_src"/LICENSES/GPL-3.0-only.txt "$prefix/share/qt-licence/"
{
  echo "Qt $qt_version (qtbase) for Windows, built from Debian's source package qt6-base"
  echo "version $qt_version (https://sources.debian.org/src/qt6-base/$qt_version/),"
  echo "cross-compiled with Debian's mingw-w64 and these CMake options:"
  printf '  %s\n' -DCMAKE_BUILD_TYPE=Release "${qt_flags[@]}"
  echo "libjpeg-turbo $jpeg_version comes from Debian's source package libjpeg-turbo."
} >"$prefix/share/qt-licence/SOURCE.txt"

echo "$stamp" >"$prefix/.stamp"
rm -rf "$KUBYRKA_WINDOWS_DEPS"
mv "$prefix" "$KUBYRKA_WINDOWS_DEPS"
cd /
rm -rf "$work"
echo "Windows libraries built into $KUBYRKA_WINDOWS_DEPS in $(( $(date +%s) - started )) s" \
     "($(du -sh "$KUBYRKA_WINDOWS_DEPS" | cut -f1), $jobs jobs)."
