# game_process.sh: waiting on a program a test started in the background.
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, from the script's own folder whatever the caller's:
#   . "$(dirname "$(readlink -f "$0")")/../common/game_process.sh" || exit 1
# window_of PID [SECONDS]: waits up to SECONDS (10 unless given) for a visible window of the
#   process and prints it; status 1 when none shows or the process ends first. Needs xdotool.
# ends_within SECONDS PID: waits for the process to end; its status when it ended in time (a
#   process ended by a signal has 128 and more), 1 when it still runs.
# shellcheck shell=bash

window_of() {
  local window=""
  for _ in $(seq $(( ${2:-10} * 10 ))); do
    window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

ends_within() {
  for _ in $(seq $(( $1 * 10 ))); do
    kill -0 "$2" 2>/dev/null || { wait "$2"; return $?; }
    sleep 0.1
  done
  return 1
}
