#!/bin/bash
# no_display_test.sh: started where there is no graphical session, the program says so in one
# Russian and one English line and exits with status 1, instead of Qt's abort; a platform chosen
# on purpose (offscreen) still starts without a display.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: no_display_test.sh PATH_TO_KUBYRKA
set -u
program=$(readlink -f "$1")
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
private_session "$work/session" || exit 1
cd "$work" || exit 1
mkdir runtime && chmod 700 runtime
fail() { echo "no-display: $*"; exit 1; }

# Without DISPLAY and WAYLAND_DISPLAY, and with no Wayland socket in the runtime folder.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
  "$program" >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || { cat err.txt; fail "exit status $status, not 1"; }
[ ! -s out.txt ] || fail "wrote to standard output: $(cat out.txt)"
[ "$(wc -l <err.txt)" -eq 2 ] || { cat err.txt; fail "not two lines"; }
grep -q 'графического сеанса' <(sed -n 1p err.txt) || fail "the first line is not the Russian one"
grep -q 'graphical session' <(sed -n 2p err.txt) || fail "the second line is not the English one"
[ ! -e Voprosy.vpr ] || fail "made a store without a window"

# QT_QPA_PLATFORM=xcb without a display is the same case.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
  "$program" >/dev/null 2>err.txt
status=$?
[ "$status" -eq 1 ] && grep -q 'graphical session' err.txt || fail "QT_QPA_PLATFORM=xcb: status $status"

# The offscreen platform needs no display: the program starts and makes its store.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
  "$program" --no-voice >/dev/null 2>err.txt &
pid=$!
for _ in $(seq 100); do [ -e Voprosy.vpr ] && break; sleep 0.1; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ -e Voprosy.vpr ] || { cat err.txt; fail "offscreen: the program did not start"; }
! grep -q 'graphical session' err.txt || fail "offscreen: the message was printed"
echo "no-display: two lines and status 1 without a display; offscreen still starts"
