#!/bin/bash
# start_and_signals_test.sh: a start meets a real second program on its store, and quit signals
# come in every state. A lock the Словарик holds for a write is waited for and the game plays;
# a lock nobody answers for turns the start away in a box; SIGTERM, SIGINT and SIGHUP end the
# program with status 0, as its close button does, while a box is open before the window and
# over it. Started from its own folder with no data folder to be had, the game writes nothing
# beside the program. Silent, with a HOME of its own.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: start_and_signals_test.sh PATH_TO_KUBYRKA PATH_TO_SECOND_WRITER
set -u
program=$(readlink -f "$1")
writer=$(readlink -f "$2")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "start and signals: $tool is missing"; exit 1; }
done
. "$(dirname "$(readlink -f "$0")")/../common/xvfb.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1
. "$(dirname "$(readlink -f "$0")")/../common/game_process.sh" || exit 1

work=$(mktemp -d)
pids=()
cleanup() {
  exec 7>&- 2>/dev/null
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  xvfb_stop
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A test stopped from outside (ctest's timeout) cleans up too.
trap 'exit 1' INT TERM HUP
fail() { echo "start and signals: $*"; exit 1; }

xvfb_start 1024x768 "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
private_session "$work" || fail "no private HOME"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# start FOLDER LOG: starts the game in FOLDER, in the background; its pid is in $started.
start() {
  # Without the holder's pipe: a game that kept it open would keep the holder holding.
  (exec 7>&-; cd "$1" && exec "$program" --no-voice >"$2" 2>&1) &
  started=$!
  pids+=("$started")
}
# hold STORE: a second program holds the store's lock until `release`.
hold() {
  rm -f "$work/hold.in" && mkfifo "$work/hold.in"
  "$writer" hold "$1" <"$work/hold.in" >"$work/hold.out" 2>&1 &
  holder=$!
  pids+=("$holder")
  exec 7>"$work/hold.in"
  for _ in $(seq 50); do grep -q held "$work/hold.out" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
release() { exec 7>&-; wait "$holder" 2>/dev/null; }
playing='Кубырка уже играет с тобой в другом окне.'

# 1. A write under way (the lock held for half a second, as a slow disk would keep the
# Словарик's import): the start waits for it and plays, with no word of another game.
mkdir "$work/write"
hold "$work/write/Voprosy.vpr" || fail "the second program did not take the lock"
start "$work/write" "$work/write.log"
game=$started
sleep 0.5
release
window_of "$game" >/dev/null || fail "no game after the write: $(cat "$work/write.log")"
grep -q "$playing" "$work/write.log" && fail "a start during a write was told a game plays"
# It holds the store now: the second program is the one turned away.
"$writer" hold "$work/write/Voprosy.vpr" </dev/null >/dev/null 2>&1
[ $? -eq 3 ] || fail "the game that started after the write does not hold the store"
kill -TERM "$game"
ends_within 10 "$game" || fail "SIGTERM did not close the game's window with status 0"

# 2. A lock that no game answers for: after the wait, the start says a game plays, in a line and
# a box; SIGTERM while the box is open ends it with status 0.
mkdir "$work/held"
hold "$work/held/Voprosy.vpr" || fail "the second program did not take the lock"
start "$work/held" "$work/held.log"
told=$started
window_of "$told" 15 >/dev/null || fail "no box from the turned-away start: $(cat "$work/held.log")"
grep -qx "$playing" "$work/held.log" || fail "no 'already playing' line: $(cat "$work/held.log")"
kill -TERM "$told"
ends_within 5 "$told" || fail "SIGTERM during the 'already playing' box did not end with 0"
release

# 3. SIGHUP while the window shows a box over it (a store that is a folder cannot be read).
mkdir -p "$work/folder/Voprosy.vpr"
start "$work/folder" "$work/folder.log"
game=$started
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | wc -l)" -ge 2 ] ||
  fail "no box over the window: $(cat "$work/folder.log")"
kill -HUP "$game"
ends_within 5 "$game" || fail "SIGHUP during the window's box did not end with 0"

# 4. Started from the program's own folder, with no data folder to be had: the game says it keeps
# nothing, writes nothing beside the program, and SIGINT during that box ends it with status 0.
: >"$work/not-a-folder"
before=$(ls -A "$(dirname "$program")")
(cd "$(dirname "$program")" && XDG_DATA_HOME="$work/not-a-folder" exec "$program" --no-voice \
   >"$work/nowhere.log" 2>&1) &
game=$!
pids+=("$game")
window_of "$game" >/dev/null || fail "no box where no folder takes the words: $(cat "$work/nowhere.log")"
grep -q "запомнит только до конца игры" "$work/nowhere.log" ||
  fail "the start did not say it keeps nothing: $(cat "$work/nowhere.log")"
kill -INT "$game"
ends_within 5 "$game" || fail "SIGINT during the start's box did not end with 0"
[ "$(ls -A "$(dirname "$program")")" = "$before" ] || fail "files appeared beside the program"
echo "start and signals: a start waited for a write and played; a lock nobody answers for" \
     "was told; SIGTERM, SIGHUP and SIGINT ended the program with 0 during boxes before and" \
     "over the window; nothing written beside the program"
