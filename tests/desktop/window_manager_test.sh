#!/bin/bash
# window_manager_test.sh: the window's size on real X servers (Xvfb) with a real window manager
# (openbox, which draws a 21 px frame) and a panel (strut_panel, a dock window that reserves its
# height): the automatic scale takes the work area and the frame the window manager tells; a
# scale asked for that does not fit the work area is lowered with one line on standard error,
# unless --scale-force; QT_SCALE_FACTOR for this run beats the setting.
# Usage: window_manager_test.sh PATH_TO_KUBYRKA PATH_TO_STRUT_PANEL
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
program=$(readlink -f "$1")
panel=$(readlink -f "$2")
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "wm: $tool is missing (apt-get install xvfb xdotool openbox)"; exit 1; }
done
here="$(dirname "$(readlink -f "$0")")"
. "$here/../common/xvfb.sh" || exit 1
. "$here/../common/private_session.sh" || exit 1

work=$(mktemp -d)
private_session "$work" || exit 1
app_pid="" wm_pid="" panel_pid=""
stop_desktop() {
  for pid in $app_pid $panel_pid $wm_pid; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  app_pid="" panel_pid="" wm_pid=""
}
cleanup() {
  stop_desktop
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

# A desktop of SIZE with openbox and a panel of PANEL px at the bottom, in place of the last one.
start_desktop() {
  local size=$1 height=$2
  stop_desktop
  xvfb_start "$size" "$work" || { echo "wm: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # The panel waits for the window manager to leave it out of the work area.
  "$panel" bottom "$height" >"$work/panel.log" 2>&1 &
  panel_pid=$!
  for _ in $(seq 100); do grep -q ready "$work/panel.log" && return; sleep 0.1; done
  echo "wm: no work area without the panel on $size"; cat "$work/panel.log" "$work/openbox.log"
  exit 1
}

failures=0
# Runs the program with an empty configuration (or SETTINGS) and the given environment and
# arguments, and compares its window's size with EXPECTED and what it says on standard error with
# SAYS (a pattern; "" for nothing at all).
check() {
  local name=$1 expected=$2 settings=$3 says=$4; shift 4
  rm -rf "$work/run" "$XDG_CONFIG_HOME/kubyrka"; mkdir -p "$work/run" "$XDG_CONFIG_HOME/kubyrka"
  [ -n "$settings" ] && printf '%b' "$settings" >"$XDG_CONFIG_HOME/kubyrka/kubyrka.conf"
  (cd "$work/run" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
      -u QT_SCALE_FACTOR_ROUNDING_POLICY "$@" --no-voice >"$work/out.log" 2>"$work/err.log") &
  app_pid=$!
  local geometry
  geometry=$(xvfb_window_geometry "$app_pid")
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""
  local said
  said=$(grep '^kubyrka: ' "$work/err.log")
  if [ "$geometry" != "$expected" ]; then
    echo "wm: $name: window is '${geometry:-missing}', not $expected"; cat "$work/err.log"
    failures=$((failures + 1))
  elif [ -z "$says" ] && [ -n "$said" ]; then
    echo "wm: $name: said '$said'"; failures=$((failures + 1))
  elif [ -n "$says" ] && { [ "$(printf '%s\n' "$said" | grep -c .)" -ne 1 ] ||
                           ! printf '%s\n' "$said" | grep -q -- "$says"; }; then
    echo "wm: $name: said '${said:-nothing}', not one line with '$says'"; failures=$((failures + 1))
  else
    echo "wm: $name: $geometry${said:+: $said}"
  fi
}

# The most common laptop with a 32 px panel: 1366 x 736 of work area and a 21 px frame take 1.5
# (586.5 + 21 = 607.5 of 662.4 px), not 1.75 (705 px).
start_desktop 1366x768 32
check "1366x768, 32 px panel, automatic" 719x587 "" "" "$program"
# 782 px and the frame do not fit 736: the largest scale that does, 1.75, and why.
check "--scale 2 lowered" 838x684 "" "масштабе 1.75" "$program" --scale 2
check "--scale 2 --scale-force" 958x782 "" "" "$program" --scale 2 --scale-force
check "setting 3 lowered" 838x684 '[window]\nscale=3\n' "масштабе 1.75" "$program"
check "QT_SCALE_FACTOR=2 lowered" 838x684 "" "масштабе 1.75" QT_SCALE_FACTOR=2 "$program"
# Who decides: the command line, then QT_SCALE_FACTOR, then the setting.
check "QT_SCALE_FACTOR=1.5 over the setting" 719x587 '[window]\nscale=1.25\n' "" \
  QT_SCALE_FACTOR=1.5 "$program"
check "--scale 1 over QT_SCALE_FACTOR" 479x391 '[window]\nscale=1.25\n' "" \
  QT_SCALE_FACTOR=1.5 "$program" --scale 1
check "setting 1.5" 719x587 '[window]\nscale=1.5\n' "" "$program"

# 868 px of work area: 1.75 fits with the 21 px frame openbox tells (684.25 + 21 = 705.25 of
# 781.2 px), 2 does not.
start_desktop 1440x900 32
check "1440x900, 32 px panel, automatic" 838x684 "" "" "$program"

start_desktop 1920x1080 48
check "1920x1080, 48 px panel, automatic" 1078x880 "" "" "$program"

start_desktop 1280x720 32
check "1280x720, 32 px panel, automatic" 719x587 "" "" "$program"

start_desktop 2560x1440 32
check "2560x1440, 32 px panel, automatic" 1437x1173 "" "" "$program"

# Full screen: the window manager's own state (xprop), the whole screen and the panel covered;
# F11 switches it on and off, and the setting starts the game in it.
for tool in xprop; do
  command -v "$tool" >/dev/null || { echo "wm: $tool is missing (apt-get install x11-utils)"; exit 1; }
done
# Waits until WINDOW is SIZE and its _NET_WM_STATE does (STATE "full") or does not ("window")
# hold _NET_WM_STATE_FULLSCREEN; says which it found otherwise.
wait_state() {
  local window=$1 size=$2 state=$3 geometry="" props=""
  for _ in $(seq 50); do
    geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
    props=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null)
    if [ "$geometry" = "$size" ]; then
      case $state in
        full) printf '%s' "$props" | grep -q _NET_WM_STATE_FULLSCREEN && return 0 ;;
        window) printf '%s' "$props" | grep -q _NET_WM_STATE_FULLSCREEN || return 0 ;;
      esac
    fi
    sleep 0.1
  done
  echo "wm: full screen: '$geometry' ($props), not $size $state"
  return 1
}
# The game's window, or nothing: its id changes when full screen makes it anew.
game_window() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1; }
full_screen() {
  local name=$1 settings=$2 first=$3
  rm -rf "$work/run" "$XDG_CONFIG_HOME/kubyrka"; mkdir -p "$work/run" "$XDG_CONFIG_HOME/kubyrka"
  [ -n "$settings" ] && printf '%b' "$settings" >"$XDG_CONFIG_HOME/kubyrka/kubyrka.conf"
  (cd "$work/run" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$program" --no-voice \
      >"$work/out.log" 2>"$work/err.log") &
  app_pid=$!
  local ok=1 window=""
  xvfb_window_geometry "$app_pid" >/dev/null
  window=$(game_window)
  if [ "$first" = full ]; then
    wait_state "$window" 1366x768 full || ok=0
    [ $ok = 1 ] && { x_focus "$window"; xdotool key F11; sleep 0.5; window=$(game_window); \
                     wait_state "$window" 719x587 window || ok=0; }
  else
    wait_state "$window" 719x587 window || ok=0
    [ $ok = 1 ] && { x_focus "$window"; xdotool key F11; sleep 0.5; window=$(game_window); \
                     wait_state "$window" 1366x768 full || ok=0; }
    [ $ok = 1 ] && { x_focus "$window"; xdotool key F11; sleep 0.5; window=$(game_window); \
                     wait_state "$window" 719x587 window || ok=0; }
  fi
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""
  if [ $ok = 1 ]; then echo "wm: $name: full screen and back"; else failures=$((failures + 1)); cat "$work/err.log"; fi
}
start_desktop 1366x768 32
full_screen "F11" "" window
full_screen "setting fullscreen=true" '[window]\nfullscreen=true\n' full

[ "$failures" -eq 0 ] || { echo "wm: $failures failed"; exit 1; }
echo "wm: all passed"
