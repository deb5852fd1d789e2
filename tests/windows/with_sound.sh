#!/bin/bash
# with_sound.sh: runs a Windows test program under wine with a PulseAudio null sink of its own,
# which wine's sound reaches, and the DLLs it needs on wine's path.
# Usage: with_sound.sh PROGRAM.exe DLL_FOLDER...
# SPDX-License-Identifier: GPL-3.0-or-later
set -u
program=$1
shift
source "$(dirname "$(readlink -f "$0")")/../dialogue/sound_server.sh"
start_sound_server || exit 1
WINEPATH=""
for folder in "$@"; do WINEPATH="$WINEPATH${WINEPATH:+;}$(winepath -w "$folder" 2>/dev/null)"; done
export WINEPATH
wine "$program"
