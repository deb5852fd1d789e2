#!/bin/bash
# smoke_test.sh: starts the real program in a real X server (Xvfb) in an empty folder, waits for
# its window and its start-up (the store file appears), then closes it with the keyboard as a
# player would (Tab to "Н Е Т", Space) and checks that it ended by itself, cleanly.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: smoke_test.sh PATH_TO_KUBYRKA
set -u
program=$(readlink -f "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (apt-get install xvfb xdotool)"; exit 1; }
done
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
private_session "$work/session" || exit 1

xvfb_start 1024x768 "$work" || { echo "smoke: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=$DISPLAY

mkdir "$work/run"
cd "$work/run" || exit 1
# At scale 1, whatever the screen: the size checked below is the 96 dpi one. Silent: the voice
# has a test of its own, and no test waits on a speech service.
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$program" --scale 1 --no-voice >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
  # By process, not by title: the title is not ASCII, and in the POSIX locale xdotool cannot
  # match it.
  window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)
  [ -n "$window" ] && [ -e Voprosy.vpr ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "smoke: no window of the program's process"; cat "$work/app.log"; exit 1; }
[ -e Voprosy.vpr ] || { echo "smoke: the start-up did not create Voprosy.vpr"; exit 1; }
[ ! -s Voprosy.vpr ] || { echo "smoke: Voprosy.vpr is not empty"; exit 1; }
title=$(LC_ALL=C.UTF-8 xdotool getwindowname "$window")
[ "$title" = "Кубырка" ] || { echo "smoke: the window is titled '$title'"; exit 1; }
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "479x391" ] || { echo "smoke: window is $geometry, not 479x391"; exit 1; }

# The greeting's "Д А" has the focus; Tab moves to "Н Е Т", which ends the program.
x_focus "$window" || { echo "smoke: the window never took the focus"; exit 1; }
xdotool key --clearmodifiers Tab space
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "smoke: the program did not end on НЕТ"; exit 1; fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "smoke: the program exited with $status"; cat "$work/app.log"; exit 1; }
echo "smoke: window $geometry on $display, store created, closed by НЕТ, exit 0"
