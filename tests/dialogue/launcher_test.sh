#!/bin/bash
# launcher_test.sh: the menu's launcher starts the game in the data folder, and when that
# folder cannot be made or entered it says so in a Russian box naming the folder and starts
# nothing.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: launcher_test.sh PATH_TO_KUBYRKA_LAUNCHER
set -u
launcher=$(readlink -f "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "launcher: $tool is missing"; exit 1; }
done
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  xvfb_stop
  wait 2>/dev/null
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "launcher: $*"; exit 1; }

xvfb_start 1024x768 "$work" || fail "Xvfb did not start"
private_session "$work/session" || fail "no private HOME"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# refused NAME FOLDER [RUNNER...] with the environment already set: the launcher must show a
# box, name FOLDER in it, print the same on its error output, end with 1 once the box is
# closed, and leave no store anywhere.
refused() {
  local name=$1 folder=$2
  shift 2
  (cd "$work" && exec "$@" "$launcher" --no-voice >"$work/$name.log" 2>&1) &
  local pid=$!
  pids+=("$pid")
  local box=""
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || fail "$name: no message box: $(cat "$work/$name.log")"
  grep -qF "«$folder»" "$work/$name.log" || fail "$name: the folder is not named: $(cat "$work/$name.log")"
  grep -q "ничего не потеряно" "$work/$name.log" || fail "$name: not the Russian text"
  x_focus "$box" || fail "$name: the box never took the focus"
  xdotool key --clearmodifiers Return
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$name: the box did not close"
  wait "$pid"
  [ $? -eq 1 ] || fail "$name: the launcher did not end with 1"
  [ -z "$(find "$work" -name Voprosy.vpr)" ] || fail "$name: a store was made"
}

# A file where the data folder's parent should be: it cannot be made.
: >"$work/blocked"
XDG_DATA_HOME="$work/blocked" refused not-made "$work/blocked/kubyrka" env

# A folder the player may not enter (as an ordinary account: root enters anything).
mkdir -p "$work/locked/kubyrka"
chmod 000 "$work/locked/kubyrka"
# As root, the test runs these as the unprivileged account every system has.
account=nobody
if [ "$(id -u)" -eq 0 ]; then
  XDG_DATA_HOME="$work/locked" refused not-entered "$work/locked/kubyrka" \
    setpriv --reuid="$(id -u "$account")" --regid="$(id -g "$account")" --clear-groups
else
  XDG_DATA_HOME="$work/locked" refused not-entered "$work/locked/kubyrka" env
fi
chmod 755 "$work/locked/kubyrka"

# HOME unset, no XDG_DATA_HOME: the account's own home is taken. nobody's home (/nonexistent)
# does not exist and cannot be made, so the box names the folder there.
if [ "$(id -u)" -eq 0 ]; then
  home=$(getent passwd "$account" | cut -d: -f6)
  if [ -n "$home" ] && [ ! -e "$home" ]; then
    refused no-home "$home/.local/share/kubyrka" \
      env -u HOME -u XDG_DATA_HOME \
      setpriv --reuid="$(id -u "$account")" --regid="$(id -g "$account")" --clear-groups
  fi
fi

# A relative XDG_DATA_HOME is ignored, as the base directory rules say: the game starts in the
# data folder under HOME.
mkdir "$work/home"
(cd "$work" && HOME="$work/home" XDG_DATA_HOME=relative QT_QPA_PLATFORM=offscreen \
  exec "$launcher" --no-voice >"$work/started.log" 2>&1) &
pids+=("$!")
for _ in $(seq 100); do [ -e "$work/home/.local/share/kubyrka/Voprosy.vpr" ] && break; sleep 0.1; done
[ -e "$work/home/.local/share/kubyrka/Voprosy.vpr" ] ||
  fail "the game did not start in the data folder: $(cat "$work/started.log")"
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"
echo "launcher: unmade and unenterable folders named in a box, nothing started; game started in the data folder"
