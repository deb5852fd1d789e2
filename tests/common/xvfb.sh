# xvfb.sh: the X server of the tests that start real programs: Xvfb, started, waited for and stopped.
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, from the script's own folder whatever the caller's:
#   . "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
# xvfb_start SIZE FOLDER: starts Xvfb with one screen of SIZE (e.g. 1024x768) at 24 bits, stopping
#   the one it started before; waits until it answers and exports DISPLAY. Writes FOLDER/display
#   and FOLDER/xvfb.log. Status 1 when the server did not come up: the caller says so.
# xvfb_stop: stops the server, if one runs; call it from the script's own EXIT trap.
# xvfb_window_geometry PID: prints the size (e.g. 599x489) of the first visible window of the
#   process PID once it shows, within ten seconds; prints nothing when none shows.
# Needs Xvfb and xdotool.
# shellcheck shell=bash

xvfb_pid=""

xvfb_start() {
  local size=$1 folder=$2
  xvfb_stop
  rm -f "$folder/display"
  # -displayfd: Xvfb picks a free display itself and writes its number once it accepts
  # connections; two tests looking for a free number at the same time could pick the same one.
  # -noreset: a server resets each time its last client leaves, and a program started during the
  # reset cannot connect (its first connection, the screen probe, is refused), as no desktop does.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/display" \
    >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
  [ -s "$folder/display" ] || return 1
  DISPLAY=":$(cat "$folder/display")"
  export DISPLAY
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Always status 0: an EXIT trap under set -e must go on to its own cleaning.
xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  return 0
}

# x_focus WINDOW: gives WINDOW the keyboard focus and waits until the X server says it has it, so
# that the keys typed next reach it. Status 1 when it never does.
x_focus() {
  local window=$1
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
    sleep 0.1
  done
  return 1
}

xvfb_window_geometry() {
  local pid=$1 window=""
  for _ in $(seq 100); do
    # By process: in the POSIX locale xdotool cannot match the Cyrillic title.
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] && xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'
  return 0
}
