#!/bin/bash
# two_games_test.sh: one game per store, with real processes in a real X server: a second start
# on the same store, by any path, brings the first window forward (or says so where it cannot)
# and ends touching nothing, also when both start at once; a killed game leaves no stale lock; a
# folder without a lock still plays. Silent, with a HOME of its own.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: two_games_test.sh PATH_TO_KUBYRKA
set -u
program=$(readlink -f "$1")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "two games: $tool is missing"; exit 1; }
done
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/game_process.sh" || exit 1

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  xvfb_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "two games: $*"; exit 1; }

xvfb_start 1024x768 "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
private_session "$work" || fail "no private HOME"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# start FOLDER LOG: starts the game in FOLDER, in the background; its pid is in $started.
start() {
  (cd "$1" && exec "$program" --no-voice >"$2" 2>&1) &
  started=$!
  pids+=("$started")
}
fingerprint() { stat -c '%i %s %Y %a' "$1"; md5sum <"$1"; ls -A "$(dirname "$1")"; }

mkdir -p "$work/class" "$work/child"
# Three empty records: a store the game must keep byte for byte.
head -c 288 /dev/zero >"$work/class/Voprosy.vpr"
ln -s ../class/Voprosy.vpr "$work/child/Voprosy.vpr"
ln -s class "$work/alias"

start "$work/class" "$work/first.log"
first=$started
first_window=$(window_of "$first") || fail "no window of the first game: $(cat "$work/first.log")"
# Its channel listens once the first frame is painted.
for _ in $(seq 100); do [ -n "$(find "$XDG_RUNTIME_DIR" -name 'kubyrka-*')" ] && break; sleep 0.1; done
[ -n "$(find "$XDG_RUNTIME_DIR" -name 'kubyrka-*')" ] || fail "the first game opened no channel"
before=$(fingerprint "$work/class/Voprosy.vpr")

# Another window, a game on another store, takes the focus before each second start.
mkdir "$work/other"
start "$work/other" "$work/other.log"
other_window=$(window_of "$started") || fail "no window of the game on another store"

for folder in class child alias; do
  x_focus "$other_window" || fail "cannot focus another window"
  start "$work/$folder" "$work/second-$folder.log"
  second=$started
  ends_within 10 "$second" || fail "a second start in $folder did not end by itself with 0"
  [ -z "$(xdotool search --pid "$second" 2>/dev/null)" ] || fail "the second start showed a window"
  [ "$(fingerprint "$work/class/Voprosy.vpr")" = "$before" ] ||
    fail "a second start in $folder touched the store"
  kill -0 "$first" 2>/dev/null || fail "the first game ended"
  for _ in $(seq 30); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$first_window" ] && break
    sleep 0.1
  done
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$first_window" ] ||
    fail "a second start in $folder did not bring the first window forward"
done
[ "$(ls -A "$work/child")" = "Voprosy.vpr" ] || fail "files appeared beside the link"

# Two starts at once, as a double click on a launcher gives them: the later one comes before
# the game has painted its first frame and opened its channel, waits for it and ends; the game
# plays on. Either process may be the one that takes the lock.
mkdir "$work/twice"
start "$work/twice" "$work/twice-1.log"
twice_a=$started
start "$work/twice" "$work/twice-2.log"
twice_b=$started
ended=""
for _ in $(seq 100); do
  for pid in "$twice_a" "$twice_b"; do
    kill -0 "$pid" 2>/dev/null || { ended=$pid; break 2; }
  done
  sleep 0.1
done
[ -n "$ended" ] || fail "of two starts at once, neither ended by itself"
wait "$ended" || fail "of two starts at once, the later one ended with an error"
playing=$twice_a
[ "$ended" = "$twice_a" ] && playing=$twice_b
window_of "$playing" >/dev/null || fail "of two starts at once, the game shows no window"
kill "$playing"

# Where the running game cannot raise its own window (here: offscreen), the second start says
# so in one line and a box, and ends when the box is closed.
mkdir "$work/hidden"
(cd "$work/hidden" && QT_QPA_PLATFORM=offscreen exec "$program" --no-voice >"$work/hidden.log" 2>&1) &
pids+=("$!")
for _ in $(seq 100); do [ -e "$work/hidden/Voprosy.vpr" ] && break; sleep 0.1; done
[ -e "$work/hidden/Voprosy.vpr" ] || fail "the offscreen game did not start up"
hidden_before=$(fingerprint "$work/hidden/Voprosy.vpr")
start "$work/hidden" "$work/told.log"
told=$started
box=$(window_of "$told") || fail "no box from the told start: $(cat "$work/told.log")"
grep -qx "Кубырка уже играет с тобой в другом окне." "$work/told.log" ||
  fail "no 'already playing' line: $(cat "$work/told.log")"
x_focus "$box" || fail "the told start's box never took the focus"
xdotool key --clearmodifiers Return
ends_within 10 "$told" || fail "the told start did not end when its box was closed"
[ "$(fingerprint "$work/hidden/Voprosy.vpr")" = "$hidden_before" ] ||
  fail "the told start touched the store"

# A killed game leaves no stale lock: the next start plays, and holds the store in turn.
kill -9 "$first"
wait "$first" 2>/dev/null
start "$work/child" "$work/third.log"
third=$started
window_of "$third" >/dev/null || fail "no game after the first was killed: $(cat "$work/third.log")"
start "$work/class" "$work/fourth.log"
ends_within 10 "$started" || fail "a start beside the new game did not end"
kill -0 "$third" 2>/dev/null || fail "the new game ended"
kill "$third"

# A folder that takes no lock (here a link planted at the lock's name): the game still runs.
mkdir "$work/nolock"
ln -s /nonexistent "$work/nolock/Voprosy.vpr.lock"
start "$work/nolock" "$work/nolock.log"
window_of "$started" >/dev/null || fail "no game in a folder without a lock: $(cat "$work/nolock.log")"
[ -e "$work/nolock/Voprosy.vpr" ] || fail "the game without a lock did not start up"
echo "two games: second starts by three paths and one at once raised the game and ended," \
     "store untouched;" \
     "told the player where it cannot; lock free after kill -9; game runs without a lock"
