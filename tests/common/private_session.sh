# private_session.sh: a player of one's own for the tests that start real programs: HOME and the
# XDG folders in the test's folder, so that nothing a test starts reads or writes the real ones
# (settings, the data folder, a speech service's sockets), and whatever it spawns there ends with it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: . "$(dirname "$(readlink -f "$0")")/../common/private_session.sh" || exit 1
# private_session FOLDER: makes FOLDER/home with its .config, .local/share and .cache, and
#   FOLDER/runtime (mode 700), and exports HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME
#   and XDG_RUNTIME_DIR to them.
# shellcheck shell=bash

private_session() {
  local folder=$1
  mkdir -p "$folder/home/.config" "$folder/home/.local/share" "$folder/home/.cache" \
    "$folder/runtime" || return 1
  chmod 700 "$folder/runtime"
  export HOME="$folder/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$folder/runtime"
}
