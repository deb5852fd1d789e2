#!/usr/bin/env bash
# voice_test.sh: the Windows game's voice under wine, heard: PulseAudio with a null sink of its
# own (wine's sound reaches it through winepulse), the installer in a fresh prefix on a private
# Xvfb display, the greeting recorded from the sink's monitor. НЕТ during the greeting ends the
# game and its sound at once; started again, F4 during the greeting: the host falls silent and
# the next screen is not said.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/windows/voice_test.sh [INSTALLER.exe]
set -Eeuo pipefail
trap 'echo "voice test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
installer=$(readlink -f "${1:-$(ls "$root"/build-windows/kubyrka-*-windows-x64.exe | head -n1)}")
started=$(date +%s)

fail() { echo "voice test: FAILED: $*" >&2; exit 1; }
step() { echo "voice test: $* ($(( $(date +%s) - started )) s)"; }

source "$here/common.sh"
source "$root/tests/dialogue/sound_server.sh"
source "$root/tests/common/xvfb.sh"
start_sound_server || fail "no sound server"
game_pid=""
recorder_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  stop_sound_server
}
trap cleanup EXIT
unset QT_QPA_PLATFORM
xvfb_start 1024x768 "$work" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# Into a folder with a Cyrillic name, as a family may choose: eSpeak opens its data by a path in
# the ANSI code page.
install_game "$installer" 'C:\Игры\Кубырка' || fail "the game was not installed"
for f in espeak-data/phontab espeak-data/ru_dict espeak-data/voices/europe/ru \
         licences/eSpeak/GPL-3.0-or-later.txt licences/eSpeak/SOURCE.txt; do
  [ -f "$(dirname "$game")/$f" ] || fail "the installer left no $f"
done
step "installed; sound server and display up"

# The monitor, as 16-bit mono samples at this rate, into a file read while it grows.
rate=16000
recording="$work/monitor.raw"
parec -d kubyrka_null.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=20 \
  >"$recording" 2>"$work/parec.log" &
recorder_pid=$!
# loud_seconds FROM_BYTE: how much of the recording after FROM_BYTE is sound, in seconds.
loud_seconds() {
  python3 - "$recording" "$1" "$rate" <<'PY'
import array, sys
path, start, rate = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()[start:]
samples = array.array("h", data[: len(data) // 2 * 2])
print(f"{sum(1 for s in samples if abs(s) > 1000) / rate:.2f}")
PY
}
# quiet_for SECONDS FROM_BYTE: the last SECONDS of the recording, all after FROM_BYTE, are silence.
quiet_for() {
  python3 - "$recording" "$2" "$rate" "$1" <<'PY'
import array, sys
path, start, rate, span = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
data = open(path, "rb").read()
tail = int(span * rate) * 2
sys.exit(0 if len(data) - start >= tail and
         all(abs(s) <= 1000 for s in array.array("h", data[len(data) - tail:])) else 1)
PY
}
# first_sound FROM_BYTE: seconds from FROM_BYTE to the first sound after it, or -1.
first_sound() {
  python3 - "$recording" "$1" "$rate" <<'PY'
import array, sys
path, start, rate = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()[start:]
samples = array.array("h", data[: len(data) // 2 * 2])
print(next((f"{i / rate:.2f}" for i, s in enumerate(samples) if abs(s) > 1000), "-1"))
PY
}
at() { stat -c %s "$recording"; }
at_least() { python3 -c "import sys; sys.exit(0 if $1 >= $2 else 1)"; }

# start_game: starts the game in the data folder, waits for its window and then for the
# greeting, «Привет !!! Я Кубырка. Хочешь со мной поиграть?», to be heard while it is said.
mkdir -p "$work/data"
window=""
shown=0
start_game() {
  # At scale 1 the buttons lie where click_greeting reckons them, whatever the screen suggests.
  (cd "$work/data" && exec wine "$game" --scale 1) >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Кубырка$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/game.log"; fail "no window titled Кубырка"; }
  shown=$(at)
  local heard=0
  for _ in $(seq 100); do
    heard=$(loud_seconds "$shown")
    at_least "$heard" 0.5 && break
    sleep 0.1
  done
  at_least "$heard" 0.5 ||
    { cat "$work/game.log"; fail "the greeting was not heard: ${heard} s of sound in 10 s"; }
  step "the greeting is heard, its first sound $(first_sound "$shown") s after the window"
}
# click_greeting LEFT: clicks the greeting's button whose left edge is LEFT (ДА 96, НЕТ 304; both
# at 311, 75 x 25, on the screen at 8, 8 of the client area, which lies at the bottom right of
# wine's own frame).
click_greeting() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH - 479 + 8 + $1 + 37)) $((Y + HEIGHT - 391 + 8 + 311 + 12)) click 1
}

# НЕТ while the greeting is said ends the game at once, and its sound with it.
start_game
click_greeting 304
clicked=$(at)
for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 2 s of НЕТ"
game_pid=""
sleep 0.5
after=$(loud_seconds $((clicked + rate / 5 * 2)))
at_least 0.02 "$after" || fail "${after} s of sound later than 0.2 s after НЕТ"
step "НЕТ during the greeting: the game ended and fell silent"

# F4 during the greeting. Whatever the host says about it, it then falls silent, and the next
# screen is not said.
start_game
xdotool windowfocus --sync "$window" key F4
for _ in $(seq 100); do quiet_for 1 "$shown" && break; sleep 0.1; done
quiet_for 1 "$shown" || fail "still speaking 10 s after F4"
before=$(import -window root rgb:- 2>/dev/null | md5sum)
click_greeting 96
clicked=$(at)
sleep 3
[ "$(import -window root rgb:- 2>/dev/null | md5sum)" != "$before" ] ||
  fail "ДА did not change the screen"
silence=$(loud_seconds "$clicked")
at_least 0.05 "$silence" || fail "after F4 the next screen was said (${silence} s of sound)"
step "after F4 the next screen is silent"
echo "voice test: passed in $(( $(date +%s) - started )) s"
