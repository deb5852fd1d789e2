# sound_server.sh: sourced by the voice's end-to-end test and benchmark: a sound server and a
# speech service of their own, on a machine that may have no sound card and no desktop session.
# start_sound_server makes a throwaway HOME, XDG_RUNTIME_DIR and XDG_CONFIG_HOME in $work,
# starts PulseAudio there with a null sink (kubyrka_null; record its monitor with parec) and
# exports what a spawned speech-dispatcher needs to reach it. The EXIT trap stops the server and
# the speech-dispatcher spawned under that runtime folder, by their pid files, and removes $work.
# SPDX-License-Identifier: GPL-3.0-or-later

stop_sound_server() {
  for pidfile in "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" \
                 "$XDG_RUNTIME_DIR/pulse/pid"; do
    [ -s "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
  done
  sleep 0.3
  rm -rf "$work"
}

start_sound_server() {
  local tool
  for tool in pulseaudio parec speech-dispatcher; do
    command -v "$tool" >/dev/null ||
      { echo "sound server: $tool is missing (scripts/setup.sh test installs it)"; return 1; }
  done
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
    { echo "sound server: speech-dispatcher-espeak-ng is missing"; return 1; }
  # A Russian family's desktop. speech-dispatcher is not even spawned under a locale that has
  # not been generated.
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' ||
    { echo "sound server: the locale ru_RU.UTF-8 is not generated (scripts/setup.sh test)"; return 1; }

  work=$(mktemp -d)
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen
  unset SPEECHD_ADDRESS DISPLAY
  trap stop_sound_server EXIT
  # Stopped by a signal (a timeout), the shell still runs the EXIT trap on its way out.
  trap 'exit 1' TERM INT HUP

  # The server warns when started as root and works all the same.
  pulseaudio -D -n --exit-idle-time=-1 --load="module-null-sink sink_name=kubyrka_null" \
    --load=module-native-protocol-unix >"$work/pulse.log" 2>&1 ||
    { cat "$work/pulse.log"; echo "sound server: pulseaudio did not start"; return 1; }
  for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/pulse/native" ] || { echo "sound server: no PulseAudio socket"; return 1; }
  # A program given a HOME of its own must hand these on, or the speech-dispatcher it spawns
  # cannot reach the server.
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  export PULSE_COOKIE="$XDG_CONFIG_HOME/pulse/cookie"
}
