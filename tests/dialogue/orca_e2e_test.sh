#!/bin/bash
# orca_e2e_test.sh: a blind child's whole game with the screen reader they use.
# SPDX-License-Identifier: GPL-3.0-or-later
# Orca for real on an AT-SPI bus (dbus-run-session) under Xvfb, speaking through
# speech-dispatcher (full log, a null sound sink), the game's window played by keys alone. The
# screen reader is switched on as a desktop's switch does it (AT-SPI's ScreenReaderEnabled). Each step waits until what the
# child must hear has been said to its end, as a child waits: every screen, its guess, question
# and typed words heard whole, and no press lost (each press brings the screen it leads to);
# the host says nothing of its own beside Orca.
# Usage: orca_e2e_test.sh PATH_TO_KUBYRKA
set -u
here=$(dirname "$(readlink -f "$0")")
if [ "${1:-}" = --inside ]; then
  inside=1
  shift
fi
program=$(readlink -f "$1")
fail() { echo "orca e2e: $*"; exit 1; }

if [ -z "${inside:-}" ]; then
  for tool in orca Xvfb xdotool dbus-run-session dbus-send /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh test installs it)"
  done
  /usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null ||
    fail "Orca's Python modules are missing (scripts/setup.sh test installs them)"
  source "$here/sound_server.sh"
  start_sound_server || exit 1
  . "$here/../common/xvfb.sh" || exit 1
  trap 'xvfb_stop; stop_sound_server' EXIT
  xvfb_start 1024x768 "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  unset QT_QPA_PLATFORM
  export work
  # The session bus, and the accessibility bus it starts, end with the game.
  timeout -k 5 600 dbus-run-session -- "$0" --inside "$program"
  status=$?
  [ "$status" = 124 ] && echo "orca e2e: timed out"
  exit "$status"
fi

# Inside the test's own session bus.
. "$here/../common/xvfb.sh" || exit 1
. "$here/../common/game_process.sh" || exit 1
log="$XDG_RUNTIME_DIR/speech-dispatcher/log/speech-dispatcher.log"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  local service="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
  [ -s "$service" ] && kill "$(cat "$service")" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT
trap 'exit 1' TERM INT HUP
# Orca's settings go to its folder, GSettings' to memory: nothing of the real desktop.
export GSETTINGS_BACKEND=memory
speech-dispatcher -d -l 5 -t 0 >"$work/speechd.out" 2>&1 ||
  { cat "$work/speechd.out"; fail "speech-dispatcher did not start"; }
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
  variant:boolean:true >/dev/null || fail "the accessibility bus did not start"

heard() { /usr/bin/python3 "$here/speechd_log.py" "$log" 2>/dev/null; }
# said_whole TEXT [SECONDS]: waits until a text said to its end after the one that met the last
# wait holds the words of TEXT (Orca speaks some marks by name and drops others, as its
# punctuation level says); status 1 when none does in time.
mark=0
said_whole() {
  local found
  for _ in $(seq $(( ${2:-30} * 5 ))); do
    if found=$(/usr/bin/python3 "$here/speechd_log.py" "$log" "$mark" "$1" 2>/dev/null); then
      mark=$found
      return 0
    fi
    sleep 0.2
  done
  return 1
}
quiet() {  # waits until nothing has been said for 0.9 s (Orca answers a key within that)
  local before="" now stable=0
  for _ in $(seq 100); do
    now=$(heard | wc -l):$(heard | tail -n 1)
    if [ "$now" = "$before" ] && [[ $now != *:unsaid* ]]; then
      stable=$((stable + 1))
      [ "$stable" -ge 3 ] && return 0
    else
      stable=0
    fi
    before=$now
    sleep 0.3
  done
}

mkdir -p "$work/orca" "$work/game"
/usr/bin/orca --replace -u "$work/orca" >"$work/orca.out" 2>&1 &
pids+=($!)
said_whole "Чтение с экрана включено" 60 || { cat "$work/orca.out"; fail "Orca did not start"; }
(cd "$work/game" && exec "$program") >"$work/game.out" 2>&1 &
game=$!
pids+=("$game")
window=$(window_of "$game" 10) || fail "no window: $(cat "$work/game.out")"
x_focus "$window" || fail "cannot focus the window"

steps=0
# step KEYS TEXT: the child presses KEYS (xdotool key names; "type:WORDS" types WORDS), then must
# hear TEXT said whole.
step() {
  local keys=$1 want=$2
  steps=$((steps + 1))
  quiet
  if [[ $keys == type:* ]]; then
    xdotool type --delay 250 "${keys#type:}"
  elif [ -n "$keys" ]; then
    for key in $keys; do xdotool key "$key"; quiet; done
  fi
  said_whole "$want" || { heard | tail -n 12; fail "step $steps ($keys): never heard whole: $want"; }
  echo "orca e2e: heard whole: $want"
}

step "" "Привет !!! Я Кубырка. Я могу угадать любое задуманное слово. Хочешь со мной поиграть?"
step space "Загадай любое слово. Загадал?"
step space "А я знаю, какое слово ты загадал! Это слово: ёжик. Я угадал?"
step "Tab space" "Не знаю! Сдаюсь! Ты выиграл! Говори, давай, какое слово ты задумал"
step type:кошка "а"
step "Tab space" "Я таких слов даже и не знаю... Ты наверное их сам выдумал?"
step "Tab space" "Я, когда вырасту, буду космонавтом. А космонавт должен знать много разных слов. Поможешь мне разучить слова?"
step space "Напиши, какой вопрос я должен задать, чтобы отличить слово кошка от слова ёжик"
step "type:Оно мяукает?" "вопрос"
step "Tab space" "А если на твой вопрос Оно мяукает? мне ответят НЕТ, то какое слово мне нужно будет сказать?"
step type:ёжик "к"
step "Tab space" "Спасибо! Ты мне очень помог! Значит, когда я задам вопрос: Оно мяукает? и мне ответят 'ДА', то я скажу слово: кошка а если мне ответят 'НЕТ', то я скажу слово: ёжик Всё верно?"
step space "Спасибо тебе большое! Ещё поиграем?"
step space "Загадай любое слово. Загадал?"
step space "А я знаю, какое слово ты загадал! Это слово: ёжик. Я угадал?"
# An interlude, one of sixteen at random: its panel, read whole.
step "Tab space" "панель"
step "" "А можно я задам ещё один вопрос? Оно мяукает?"
step space "А я знаю, какое слово ты загадал! Это слово: кошка. Я угадал?"
step space "Ха-ха !!! Я же говорил, что я умный И смогу угадать любое слово! Ну, что? Будешь ещё со мной играть?"
step "Tab space" "Ладно тебе! Что ты как девчонка! Давай поиграем ещё?"
quiet
xdotool key Tab space
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "НЕТ on the last screen did not end the game"
echo "orca e2e: what the child heard:"
heard | sed 's/^/  /'
host=$(grep -c 'with priority 4' "$log")
[ "$host" = 0 ] || fail "the host spoke $host times beside the screen reader"
cut=$(heard | grep -c '^cut ')
echo "orca e2e: $steps steps, every one heard whole; $cut of Orca's texts cut by the next key"
