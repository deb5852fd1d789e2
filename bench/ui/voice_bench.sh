#!/bin/bash
# voice_bench.sh: the voice's figures with a sound server and speech-dispatcher of their own, as
# the voice's end-to-end test has them: the start-up ratio with the voice on (bench_ui_startup,
# offscreen), then, with the service stopped again, the first word after the window (spawning the
# service, then with it running), closing mid-line and the time from a screen change to Speaking
# (bench_ui_voice).
# Usage: bench/ui/voice_bench.sh [BUILD_FOLDER] [RUNS]
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
build=$(readlink -f "${1:-build}")
runs=${2:-15}
here=$(dirname "$(readlink -f "$0")")
source "$here/../../tests/dialogue/sound_server.sh"
start_sound_server || exit 1
"$build/bench/ui/bench_ui_startup" --runs "$runs" --idle-seconds 0
pidfile="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
if [ -s "$pidfile" ]; then
  service=$(cat "$pidfile")
  kill "$service" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$service" 2>/dev/null || break; sleep 0.1; done
fi
"$build/bench/ui/bench_ui_voice" --changes 20 --windows 11
