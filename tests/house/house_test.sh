#!/bin/bash
# house_test.sh: the configuration fails when a folder includes a header of a folder its link
# line does not name, and passes when it does name it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: house_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A small tree as the game's, named $1: desktop/ and ui/ as libraries, app/ as a program. $2 is
# ui's link line, $3 what ui/screens.cpp includes, $4 what the header beside it includes.
project() {
  local tree=$work/$1
  rm -rf "$tree"; mkdir -p "$tree/desktop" "$tree/ui" "$tree/app"
  cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(house_probe LANGUAGES CXX)
include($source_dir/cmake/house.cmake)
cmake_language(DEFER DIRECTORY \${CMAKE_SOURCE_DIR} CALL kubyrka_check_house)
add_subdirectory(desktop)
add_subdirectory(ui)
add_subdirectory(app)
CMAKE
  echo 'add_library(desktop STATIC settings.cpp)' >"$tree/desktop/CMakeLists.txt"
  echo 'int Setting() { return 1; }' >"$tree/desktop/settings.cpp"
  echo 'int Setting();' >"$tree/desktop/settings.h"
  printf 'add_library(ui STATIC screens.cpp)\n%s\n' "$2" >"$tree/ui/CMakeLists.txt"
  printf '#include "ui/screens.h"\n%s\nint Screen() { return 2; }\n' "$3" >"$tree/ui/screens.cpp"
  printf '#pragma once\n%s\nint Screen();\n' "$4" >"$tree/ui/screens.h"
  printf 'add_executable(game main.cpp)\ntarget_link_libraries(game PRIVATE ui desktop)\n' \
    >"$tree/app/CMakeLists.txt"
  printf '#include "desktop/settings.h"\n#include "ui/screens.h"\nint main() { return Screen() + Setting(); }\n' \
    >"$tree/app/main.cpp"
  cmake -S "$tree" -B "$tree/build" >"$work/$1.log" 2>&1
}

expect_refused() {
  local name=$1 file=$2
  shift 2
  if project "$name" "$@"; then fail "$name: configured, though ui reaches desktop past its link line"; fi
  grep -q "$file (target ui): #include \"desktop/settings.h\"" "$work/$name.log" ||
    { cat "$work/$name.log" >&2; fail "$name: the error does not name $file and its include"; }
}

expect_configured() {
  local name=$1
  project "$@" || { cat "$work/$name.log" >&2; fail "$name: refused"; }
}

inc='#include "desktop/settings.h"'
expect_refused no_link ui/screens.cpp '' "$inc" ''
expect_refused in_the_header ui/screens.h '' '' "$inc"
expect_configured linked 'target_link_libraries(ui PRIVATE desktop)' "$inc" ''
expect_configured through_a_public_link \
  'add_library(middle STATIC ../desktop/settings.cpp)
target_link_libraries(middle PUBLIC desktop)
target_link_libraries(ui PRIVATE middle)' "$inc" ''
# desktop linked privately by a library ui links: linked, yet no part of what ui may include.
expect_refused through_a_private_link ui/screens.cpp \
  'add_library(middle STATIC ../desktop/settings.cpp)
target_link_libraries(middle PRIVATE desktop)
target_link_libraries(ui PRIVATE middle)' "$inc" ''
echo "house: ok"
