#!/bin/bash
# voice_e2e_test.sh: the host's voice for real, on a machine without a sound card: PulseAudio
# with a null sink, started for this test alone, and speech-dispatcher with espeak-ng, spawned
# by the program. First the real program with --no-voice must leave the speech service alone;
# then the greeting must be spoken (Speaking, then Ready) and the null sink's monitor hear it;
# then the voice's timing, its neighbourliness and its return after the service died.
# Usage: voice_e2e_test.sh PATH_TO_VOICE_E2E PATH_TO_KUBYRKA PATH_TO_VOICE_TIMING_E2E
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
e2e=$(readlink -f "$1")
program=$(readlink -f "$2")
timing=$(readlink -f "$3")
source "$(dirname "$(readlink -f "$0")")/sound_server.sh"
start_sound_server || exit 1
fail() { echo "voice e2e: $*"; exit 1; }

mkdir "$work/silent"
(cd "$work/silent" && exec "$program" --no-voice) >"$work/silent.log" 2>&1 &
app_pid=$!
for _ in $(seq 100); do [ -e "$work/silent/Voprosy.vpr" ] && break; sleep 0.1; done
[ -e "$work/silent/Voprosy.vpr" ] || { kill "$app_pid"; cat "$work/silent.log"; fail "the program did not start"; }
sleep 1
kill "$app_pid"
wait "$app_pid"
status=$?
[ ! -e "$XDG_RUNTIME_DIR/speech-dispatcher" ] || fail "--no-voice contacted the speech service"
echo "voice e2e: --no-voice left the speech service alone"
# A signal that asks the game to end closes it as its close button does: it exits normally.
[ "$status" = 0 ] || fail "SIGTERM did not close the game (exit status $status)"
(cd "$work/silent" && exec "$program" --no-voice) >>"$work/silent.log" 2>&1 &
app_pid=$!
sleep 1
kill -HUP "$app_pid"
wait "$app_pid"
status=$?
[ "$status" = 0 ] || fail "SIGHUP did not close the game (exit status $status)"
echo "voice e2e: SIGTERM and SIGHUP close the game"

"$e2e" || { tail -n 20 "$XDG_RUNTIME_DIR"/speech-dispatcher/log/*.log 2>/dev/null; exit 1; }
# The service voice_e2e stopped is gone; the next one is spawned by the game.
"$timing" "$program" || { tail -n 20 "$XDG_RUNTIME_DIR"/speech-dispatcher/log/*.log 2>/dev/null; exit 1; }
