#!/bin/bash
# voice_tsan_test.sh: the game built with ThreadSanitizer, played by keys in an X server of its
# own with the voice on, while the speech service it spawned is killed twice mid-game; F2 after
# each death brings the voice back.
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any report that names the voice's code (Qt's own threads, not built with
# ThreadSanitizer here, are reported falsely and counted apart; so is the hand-over of a state to
# the window's thread, voice_tsan.supp), and when the service was not spawned again.
# Usage: voice_tsan_test.sh PATH_TO_KUBYRKA_BUILT_WITH_TSAN
set -u
program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
source "$here/sound_server.sh"
source "$here/../common/xvfb.sh"
source "$here/../common/game_process.sh"
start_sound_server || exit 1
fail() { echo "voice tsan: FAILED: $*"; exit 1; }
xvfb_start 1024x768 "$work" || fail "Xvfb did not start"
# What the test starts, it ends, the game too when a check fails before the game's own end.
trap 'kill -9 "${game:-}" 2>/dev/null; xvfb_stop; stop_sound_server' EXIT
export QT_QPA_PLATFORM=xcb
export TSAN_OPTIONS="log_path=$work/tsan halt_on_error=0 suppressions=$here/voice_tsan.supp"
service_pid() { cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null; }

mkdir "$work/data"
(cd "$work/data" && exec "$program") >"$work/game.log" 2>&1 &
game=$!
# Slow to start under the sanitizer.
window=$(window_of "$game" 30) || { kill "$game"; cat "$work/game.log"; fail "no window"; }
keys() { for key in "$@"; do xdotool windowfocus --sync "$window" key "$key"; sleep 0.8; done; }
for _ in $(seq 100); do [ -n "$(service_pid)" ] && break; sleep 0.1; done
[ -n "$(service_pid)" ] || fail "the game did not spawn the speech service"

keys space space                  # the greeting, «Загадал?»: the first guess is being said
for death in 1 2; do
  before=$(service_pid)
  kill -9 "$before"
  keys F2                         # within the pause before the voice connects again
  for _ in $(seq 100); do
    now=$(service_pid)
    [ -n "$now" ] && [ "$now" != "$before" ] && kill -0 "$now" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$now" ] && [ "$now" != "$before" ] || fail "the voice did not spawn the service after death $death"
  keys Tab space                  # НЕТ: an interlude, said while the service settles
  sleep 3
done
kill -TERM "$game"                # as the close button
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && { kill -9 "$game"; fail "the game did not end on SIGTERM"; }
wait "$game"

reports=$(cat "$work"/tsan.* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer')
ours=$(python3 - "$work" <<'PY'
import glob, re, sys
found = 0
for path in glob.glob(sys.argv[1] + "/tsan.*"):
    for report in open(path, errors="replace").read().split("=================="):
        if "WARNING: ThreadSanitizer" in report and re.search(r"/voice/|TVoiceWorker|TSpeechVoice|TSsipConnection", report):
            found += 1
            print(report, file=sys.stderr)
print(found)
PY
)
echo "voice tsan: ${reports:-0} reports, ${ours} of them in the voice's code"
[ "$ours" = 0 ] || fail "ThreadSanitizer reports races in the voice"
echo "voice tsan: passed"
