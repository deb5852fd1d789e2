#!/bin/bash
# voice_pipeline_test.sh: what the game's texts become on their way to espeak-ng: speech-dispatcher
# started with its full log (level 5) under a sound server of this test's own, then the table of
# voice_pipeline read back from that log.
# Usage: voice_pipeline_test.sh PATH_TO_VOICE_PIPELINE
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
pipeline=$(readlink -f "$1")
source "$(dirname "$(readlink -f "$0")")/sound_server.sh"
start_sound_server || exit 1
command -v espeak-ng >/dev/null || { echo "voice pipeline: espeak-ng is missing"; exit 1; }
speech-dispatcher -d -l 5 -t 0 >"$work/speechd.out" 2>&1 ||
  { cat "$work/speechd.out"; echo "voice pipeline: speech-dispatcher did not start"; exit 1; }
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
"$pipeline"
