#!/usr/bin/env bash
# voice_test.sh: the Windows game's voice under wine, heard: PulseAudio with a null sink of its
# own (wine's sound reaches it through winepulse), the installer in a fresh prefix on a private
# Xvfb display, the greeting recorded from the sink's monitor, then F4: the host falls silent and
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

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot"; }
wineserver -w
wineserver -p
wine cmd /c exit >/dev/null 2>&1 </dev/null
wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
localappdata=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")
game="$localappdata/Programs/Kubyrka/Kubyrka.exe"
[ -f "$game" ] || fail "no $game"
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
at() { stat -c %s "$recording"; }

mkdir -p "$work/data"
(cd "$work/data" && exec wine "$game") >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Кубырка$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/game.log"; fail "no window titled Кубырка"; }
shown=$(at)
step "the window is up"

# The greeting, «Привет !!! Я Кубырка. Хочешь со мной поиграть?», is heard while it is said.
heard=0
for _ in $(seq 100); do
  heard=$(loud_seconds "$shown")
  python3 -c "import sys; sys.exit(0 if $heard >= 0.5 else 1)" && break
  sleep 0.1
done
python3 -c "import sys; sys.exit(0 if $heard >= 0.5 else 1)" ||
  { cat "$work/game.log"; fail "the greeting was not heard: ${heard} s of sound in 10 s"; }
step "the greeting is heard (${heard} s of sound so far)"

# F4 during the greeting. Whatever the host says about it, it then falls silent, and the next
# screen is not said.
xdotool windowfocus --sync "$window" key F4
for _ in $(seq 100); do quiet_for 1 "$shown" && break; sleep 0.1; done
quiet_for 1 "$shown" || fail "still speaking 10 s after F4"
eval "$(xdotool getwindowgeometry --shell "$window")"
before=$(import -window root rgb:- 2>/dev/null | md5sum)
# ДА of the greeting (96, 311, 75 x 25 on the screen at 8, 8 of the client area, which lies at the
# bottom right of wine's own frame).
xdotool mousemove $((X + WIDTH - 479 + 8 + 96 + 37)) $((Y + HEIGHT - 391 + 8 + 311 + 12)) click 1
clicked=$(at)
sleep 3
[ "$(import -window root rgb:- 2>/dev/null | md5sum)" != "$before" ] || fail "ДА did not change the screen"
silence=$(loud_seconds "$clicked")
python3 -c "import sys; sys.exit(0 if $silence < 0.05 else 1)" ||
  fail "after F4 the next screen was said (${silence} s of sound)"
step "after F4 the next screen is silent"
echo "voice test: passed in $(( $(date +%s) - started )) s"
