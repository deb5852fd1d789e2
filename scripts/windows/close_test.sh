#!/usr/bin/env bash
# close_test.sh: the Windows game ends when its window closes, in every state of a game with the
# voice on: under wine with a PulseAudio null sink, on Xvfb with openbox, played by keys to each
# screen in turn (interludes included) and closed there by Alt+F4; gone within CLOSE_MS (200).
# SPDX-License-Identifier: GPL-3.0-or-later
# Then after three games, by the game's own НЕТ, with the sound server stuck and with none. The
# window manager's close is the close button's; without one, wine waits two seconds for the
# window to be withdrawn.
# Usage: scripts/windows/close_test.sh [INSTALLER.exe]
set -Eeuo pipefail
trap 'echo "close test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
installer=$(readlink -f "${1:-$(ls "$root"/build-windows/kubyrka-*-windows-x64.exe | head -n1)}")
close_ms=${CLOSE_MS:-200}
started=$(date +%s)

fail() { echo "close test: FAILED: $*" >&2; exit 1; }
step() { echo "close test: $* ($(( $(date +%s) - started )) s)"; }

source "$here/common.sh"
source "$root/tests/dialogue/sound_server.sh"
source "$root/tests/common/xvfb.sh"
start_sound_server || fail "no sound server"
game_pid=""
wm_pid=""
cleanup() {
  # A sound server stopped by the stuck-device case would not hear the signal that ends it.
  if [ -n "$pulse" ]; then kill -CONT "$pulse" 2>/dev/null || true; fi
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  stop_sound_server
}
pulse=""
trap cleanup EXIT
unset QT_QPA_PLATFORM
xvfb_start 1024x768 "$work" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh test installs it)"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!

install_game "$installer" 'C:\Кубырка' || fail "the game was not installed"
# The words a family has taught: a question, and one under each of its answers.
mkdir -p "$work/data"
python3 - "$work/data/Voprosy.vpr" <<'PY'
import struct, sys
nodes = [("Оно живое?", "кот", "мяч", (-1, 1, 2)),
         ("Оно мяукает?", "кошка", "собака", (0, 0, 0)),
         ("Оно круглое?", "мяч", "кубик", (0, 0, 0))]
data = b""
for question, yes, no, links in nodes:
    record = bytearray(96)
    for at, text in ((0, question), (41, yes), (62, no)):
        encoded = text.encode("cp1251")
        record[at] = len(encoded)
        record[at + 1:at + 1 + len(encoded)] = encoded
    struct.pack_into("<iii", record, 84, *links)
    data += bytes(record)
open(sys.argv[1], "wb").write(data)
PY
step "installed; sound server and display up"

window=""
start_game() {
  (cd "$work/data" && exec wine "$game" ${GAME_ARGS:-}) >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Кубырка' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/game.log"; fail "no window titled Кубырка"; }
  sleep 1.5  # the greeting is being said
}

# keys KEY...: each key to the game's window, a moment apart (a press right after the one that
# showed a screen would be taken for a bouncing key's).
keys() {
  local key
  for key in "$@"; do
    xdotool windowactivate --sync "$window" key "$key"
    sleep 0.7
  done
}

# play STEP...: keys, and sleepN for N seconds of waiting.
play() {
  local key
  for key in "$@"; do
    if [[ $key == sleep* ]]; then sleep "${key#sleep}"; else keys "$key"; fi
  done
}

# close_game WHAT: Alt+F4, as the close button; the process must end within close_ms.
close_game() {
  local what=$1 begun ended
  # SHOTS=FOLDER keeps a picture of each screen closed.
  [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/${what// /_}.png" 2>/dev/null || true
  xdotool windowactivate --sync "$window"
  begun=$(date +%s%N)
  xdotool key alt+F4
  game_ended "$what" "$begun"
}

# game_ended WHAT BEGUN: the process is gone within close_ms of BEGUN (date +%s%N).
game_ended() {
  local what=$1 begun=$2 ended
  for _ in $(seq 500); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.005
  done
  ended=$(date +%s%N)
  if kill -0 "$game_pid" 2>/dev/null; then
    sleep 3
    kill -0 "$game_pid" 2>/dev/null && fail "$what: the game still runs 5 s after its window closed"
  fi
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  local took=$(( (ended - begun) / 1000000 ))
  [ "$took" -le "$close_ms" ] || fail "$what: the game ended ${took} ms after the close"
  step "$what: ended ${took} ms after the close"
}

# A whole game: the first guess wrong, an interlude, the question after it, the right guess,
# "play on?" НЕТ, "shall we play again?". Each screen in a game of its own, closed there; every
# entry is what the screen is, then the keys that led to it from the greeting.
round="space Tab space sleep8 space space Tab space"
plays=(
  "the greeting:"
  "Загадал?:space"
  "the first guess:space space"
  "the interlude:space space Tab space"
  "the interlude, at its end:space space Tab space sleep6"
  "the question after the interlude:space space Tab space sleep8"
  "the right guess:space space Tab space sleep8 space"
  "play on?:space space Tab space sleep8 space space"
  "shall we play again?:space $round"
  "F4 after the interlude:space space Tab space sleep8 F4"
  "Загадал? after three games:space $round space $round space $round space"
)
for entry in "${plays[@]}"; do
  what=${entry%%:*}
  start_game
  # shellcheck disable=SC2086  # the steps are words
  play ${entry#*:}
  close_game "$what"
done

# The game's own end, НЕТ on "shall we play again?" after an interlude: gone as soon.
start_game
# shellcheck disable=SC2086
play space $round Tab
xdotool windowactivate --sync "$window"
begun=$(date +%s%N)
xdotool key space
game_ended "НЕТ after an interlude" "$begun"

# A sound server that stops answering mid-line (a stuck device), then none at all.
pulse=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
start_game
keys space space Tab space
kill -STOP "$pulse"
sleep 1
close_game "the interlude, the sound server stuck"
kill -CONT "$pulse"
kill "$pulse"
sleep 0.5
start_game
keys space space Tab space
close_game "the interlude, no sound server"
echo "close test: passed in $(( $(date +%s) - started )) s"
