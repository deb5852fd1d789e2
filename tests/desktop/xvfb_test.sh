#!/bin/bash
# xvfb_test.sh: the program on real X servers (Xvfb) with no window manager: the window's
# automatic scale on a 1920 x 1080 and a 1366 x 768 screen, the [window] scale setting and
# --scale over it, a scale too large for the screen lowered, Qt's own QT_SCALE_FACTOR left alone,
# the desktop's own scale (Xft.dpi) multiplied in; then the light window under GTK's dark theme
# (theme_test). With a window manager and a panel: window_manager_test.sh.
# Usage: xvfb_test.sh PATH_TO_KUBYRKA PATH_TO_THEME_TEST PATH_TO_SET_X_RESOURCES [SCREENSHOTS]
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
program=$(readlink -f "$1")
theme_test=$(readlink -f "$2")
set_x_resources=$(readlink -f "$3")
shots=${4:-}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "xvfb: $tool is missing (apt-get install xvfb xdotool)"; exit 1; }
done
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1

work=$(mktemp -d)
app_pid=""
resources_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$resources_pid" ] && kill "$resources_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
private_session "$work/session" || exit 1

# Starts a new X server with one screen of SIZE (e.g. 1920x1080) in place of the last one.
start_x() {
  xvfb_start "$1" "$work" && return
  echo "xvfb: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
}

failures=0
# Runs the program with the given environment and arguments, in an empty folder with an empty
# configuration, silent (--no-voice), and compares its window's size with EXPECTED.
check_size() {
  local name=$1 expected=$2 settings=$3; shift 3
  rm -rf "$work/run" "$work/config"; mkdir -p "$work/run" "$work/config/kubyrka"
  [ -n "$settings" ] && printf '%b' "$settings" >"$work/config/kubyrka/kubyrka.conf"
  (cd "$work/run" && exec env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
      -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_QPA_PLATFORMTHEME XDG_CONFIG_HOME="$work/config" \
      "$@" --no-voice >"$work/app.log" 2>&1) &
  app_pid=$!
  local geometry
  geometry=$(xvfb_window_geometry "$app_pid")
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""
  if [ "$geometry" = "$expected" ]; then
    echo "xvfb: $name: $geometry"
  else
    echo "xvfb: $name: window is '${geometry:-missing}', not $expected"; cat "$work/app.log"
    failures=$((failures + 1))
  fi
}

start_x 1920x1080
# 90 % of 1080 takes 2.25 (880 px and a frame), not 2.5 (978 px and a frame).
check_size "1920x1080 automatic" 1078x880 "" "$program"
check_size "1920x1080 QT_SCALE_FACTOR=1" 479x391 "" QT_SCALE_FACTOR=1 "$program"
check_size "1920x1080 setting 2" 958x782 '[window]\nscale=2\n' "$program"
check_size "1920x1080 setting auto" 1078x880 '[window]\nscale=auto\n' "$program"
check_size "1920x1080 damaged setting" 1078x880 '[window]\nscale=huge\n' "$program"
check_size "1920x1080 --scale 3 --scale-force over the setting" 1437x1173 '[window]\nscale=2\n' \
  "$program" --scale 3 --scale-force
# 1173 px and a frame do not fit 1080: the largest step that does.
check_size "1920x1080 --scale 3 lowered" 1198x978 "" "$program" --scale 3
check_size "1920x1080 --scale 1" 479x391 "" "$program" --scale 1
# A scale that is not one, or an unknown option: a message and status 2, no window.
for args in "--scale 5" "--scale big" "--bogus" "extra"; do
  # shellcheck disable=SC2086  # the words of $args are the arguments
  (cd "$work" && XDG_CONFIG_HOME="$work/config" "$program" $args >"$work/out.log" 2>&1)
  status=$?
  if [ "$status" -eq 2 ] && grep -q '^kubyrka: ' "$work/out.log"; then
    echo "xvfb: '$args' refused: $(grep '^kubyrka: ' "$work/out.log")"
  else
    echo "xvfb: '$args' gave status $status"; cat "$work/out.log"; failures=$((failures + 1))
  fi
done

start_x 1366x768
check_size "1366x768 automatic" 719x587 "" "$program"

# A desktop at 1.5 (Xft.dpi 144) on a 3840 x 2160 screen: 3 on top of it, 4.5 in all (with the
# allowance of 24 px times 1.5 for a frame no window manager tells).
start_x 3840x2160
"$set_x_resources" "$(printf 'Xft.dpi:\t144\n')" >"$work/resources.log" 2>&1 &
resources_pid=$!
for _ in $(seq 50); do grep -q ready "$work/resources.log" && break; sleep 0.1; done
check_size "3840x2160 at Xft.dpi 144 automatic" 2156x1760 "" "$program"
check_size "3840x2160 at Xft.dpi 144 --scale 1" 719x587 "" "$program" --scale 1
kill "$resources_pid"; wait "$resources_pid" 2>/dev/null; resources_pid=""

start_x 1024x768
mkdir -p "$work/theme"
(cd "$work/theme" && env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    QT_SCALE_FACTOR=1 ${shots:+KUBYRKA_SCREENSHOTS="$shots"} "$theme_test") >"$work/theme.log" 2>&1
status=$?
grep -E '^(PASS|FAIL|Totals|   Loc)' "$work/theme.log"
if [ "$status" -ne 0 ]; then cat "$work/theme.log"; failures=$((failures + 1)); fi

[ "$failures" -eq 0 ] || { echo "xvfb: $failures failed"; exit 1; }
echo "xvfb: all passed"
