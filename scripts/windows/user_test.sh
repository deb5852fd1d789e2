#!/usr/bin/env bash
# user_test.sh: the Windows installer tested as a family would use it, under wine in a fresh
# prefix on a private Xvfb display.
# SPDX-License-Identifier: GPL-3.0-or-later
# Silent install; the game started from its Start-menu shortcut (target and working folder); the
# worked example of three games played with the mouse and keyboard; the store's bytes; the error
# box of a store that is a folder; uninstall. Screenshots of every step go to the output folder.
# Usage: scripts/windows/user_test.sh [INSTALLER.exe [OUTPUT_FOLDER]]
set -Eeuo pipefail
# Whatever stops the test says where: nothing fails silently.
trap 'echo "user test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
installer=$(readlink -f "${1:-$(ls "$root"/build-windows/kubyrka-*-windows-x64.exe | head -n1)}")
out=$(mkdir -p "${2:-$root/build-windows/user-test}" && readlink -f "${2:-$root/build-windows/user-test}")
rm -f "$out"/*.png
started=$(date +%s)

fail() { echo "user test: FAILED: $*" >&2; exit 1; }
step() { echo "user test: $* ($(( $(date +%s) - started )) s)"; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and names it, so that tests started at once never
# share one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb named no display"; }
display=":$(head -n1 "$work/display")"
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# A fresh 64-bit prefix: no Mono or Gecko prompts, no menu entries written to the Linux desktop.
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot"; }
wineserver -w || fail "wineserver -w"
# Windows has Tahoma in its Fonts folder; a fresh prefix has none. Wine's own Tahoma stands in.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
   "$WINEPREFIX/drive_c/windows/Fonts/" || fail "cannot copy Tahoma into the prefix"
# One server for all the steps: every wine start after this is quick.
wineserver -p || fail "wineserver -p exited with $?"
# Wine's services start with the first program and live as long as the server: started here,
# they hold no pipe of a $(...) below open.
wine cmd /c exit >"$work/warmup.log" 2>&1 </dev/null ||
  { cat "$work/warmup.log"; fail "wine cmd /c exit failed"; }
step "fresh prefix on $display"

winvar() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
localappdata=$(unix_path "$(winvar LOCALAPPDATA)") || fail "no %LOCALAPPDATA% from wine"
appdata_win=$(winvar APPDATA) || fail "no %APPDATA% from wine"
appdata=$(unix_path "$appdata_win") || fail "winepath failed for $appdata_win"
[ -d "$localappdata" ] && [ -d "$appdata" ] || fail "no AppData folders in the prefix"

shot() { import -window root "$out/$1.png"; }
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum; }

# --- install -----------------------------------------------------------------------------
wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
instdir="$localappdata/Programs/Kubyrka"
for f in Kubyrka.exe kubyrka-slovarik.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
         Qt6Network.dll libjpeg-62.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         platforms/qwindows.dll styles/qwindowsvistastyle.dll licences/licence.txt \
         licences/Qt/LGPL-3.0-only.txt licences/Qt/SOURCE.txt; do
  [ -f "$instdir/$f" ] || fail "the installer left no $f in $instdir"
done
if find "$instdir" -iname 'tahoma*' | grep -q .; then fail "the installer ships a Tahoma file"; fi
menu_link="$appdata/Microsoft/Windows/Start Menu/Programs/Кубырка.lnk"
desktop_link=$(unix_path "$(winvar USERPROFILE)")/Desktop/Кубырка.lnk || fail "no %USERPROFILE%"
[ -f "$menu_link" ] || fail "no Start-menu shortcut Кубырка.lnk"
[ -f "$desktop_link" ] || fail "no desktop shortcut Кубырка.lnk"
[ -d "$appdata/Kubyrka" ] || fail "the installer did not create %APPDATA%\\Kubyrka"
mapfile -t link < <(python3 "$here/lnk_info.py" "$menu_link")
target=${link[0]}
workdir=${link[1]}
[ "$(unix_path "$target")" = "$instdir/Kubyrka.exe" ] || fail "the shortcut starts '$target'"
[ "$workdir" = "$appdata_win\\Kubyrka" ] || fail "the shortcut's working folder is '$workdir'"
[ "$(python3 "$here/lnk_info.py" "$desktop_link")" = "$(printf '%s\n%s' "$target" "$workdir")" ] ||
  fail "the desktop shortcut differs from the Start-menu one"
step "installed into $instdir; shortcut: $target in $workdir"

# --- the game ----------------------------------------------------------------------------
# start_game FOLDER_UNIX TITLE: starts the shortcut's target in FOLDER and waits for a window.
window=""
start_game() {
  (cd "$1" && exec wine "$target") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/game.log"; fail "no window titled $2"; }
  sleep 1  # the first paint
}

# The places of the buttons and text boxes are those of the layout tables: a screen lies at
# 8, 8 of the client area; an element's left, top, width and height are the screen's.
declare -A place=(
  [Bt_igra_da]="96 311 75 25"       [Bt_igra_net]="304 311 75 25"
  [Bt_zagadal_da]="158 292 75 25"   [Bt_egik_da]="177 320 75 25"
  [Bt_egik_net]="346 320 75 25"     [Bt_vopros_da]="96 313 75 25"
  [Ed_sdayus]="225 290 222 31"      [Bt_sdayus_ok]="368 336 75 25"
  [Bt_neznayu_net]="215 321 75 25"  [Bt_kosmonavt_da]="117 327 75 25"
  [Ed_vopros]="14 285 436 31"       [Bt_pomogi_ok]="358 328 75 25"
  [Ed_slovo_2]="17 322 258 31"      [Bt_slovo_2_ok]="344 328 75 25"
  [Bt_proverka_da]="268 341 75 25"  [Bt_vopros_net]="324 313 75 25"
  [Bt_spasibo_da]="103 321 75 25"   [Bt_spasibo_net]="296 321 75 25"  # in GrBx_spasibo_igra (3, 244)
  [Bt_igrat_dalshe_net]="328 313 75 25"
)
client_x=0
client_y=0
# Where the client area of $window lies on the screen (wine draws its own frame without a
# window manager).
find_client() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_x=$((X + WIDTH - 479))
  client_y=$((Y + HEIGHT - 391))
  [ "$WIDTH" -ge 479 ] && [ "$HEIGHT" -ge 391 ] || fail "the window is ${WIDTH}x$HEIGHT"
}
n_shot=0
# shot_after_change BEFORE SECONDS NAME FAILURE: waits until the screen differs from the sum
# BEFORE, lets it settle and takes the next numbered shot NAME; fails with FAILURE after SECONDS.
shot_after_change() {
  local deadline=$(( $(date +%s) + $2 ))
  while [ "$(screen_sum)" = "$1" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { shot "failed-$3"; fail "$4"; }
    sleep 0.1
  done
  sleep 0.3
  n_shot=$((n_shot + 1))
  shot "$(printf '%02d' "$n_shot")-$3"
}
# press NAME [SECONDS]: clicks the element and waits until the screen shows something else.
press() {
  local left top width height before
  read -r left top width height <<<"${place[$1]}"
  before=$(screen_sum)
  xdotool mousemove $((client_x + 8 + left + width / 2)) $((client_y + 8 + top + height / 2)) \
    click 1
  shot_after_change "$before" "${2:-5}" "$1" "nothing changed after $1"
}
# wait_change SECONDS NAME: waits for the screen to change by itself (the end of an interlude).
wait_change() {
  shot_after_change "$(screen_sum)" "$1" "$2" "no $2 within $1 s"
}
# type_into NAME TEXT: clicks into the text box and pastes TEXT into it. Typed Cyrillic does not
# reach wine intact (xdotool remaps a key for each letter, and wine keeps the keyboard map it
# read at start), so the text goes through the clipboard, as a player's paste would.
type_into() {
  local left top width height
  read -r left top width height <<<"${place[$1]}"
  xdotool mousemove $((client_x + 8 + left + width / 2)) $((client_y + 8 + top + height / 2)) \
    click 1
  printf '%s' "$2" | xclip -selection clipboard -i
  sleep 0.2
  xdotool key --clearmodifiers ctrl+v
  sleep 0.3
}
# teach WORD QUESTION NO_WORD: from the guess the host gives up on to the stored lesson.
teach() {
  type_into Ed_sdayus "$1"
  press Bt_sdayus_ok
  press Bt_neznayu_net
  press Bt_kosmonavt_da
  type_into Ed_vopros "$2"
  press Bt_pomogi_ok
  type_into Ed_slovo_2 "$3"
  press Bt_slovo_2_ok
  press Bt_proverka_da
}
# expect_store FILE LINE...: the file holds exactly these records,
# "question|yes-word|no-word|parent yes-next no-next", unused bytes zero.
expect_store() {
  python3 - "$@" <<'PY' || fail "the store's bytes differ"
import struct, sys
path, lines = sys.argv[1], sys.argv[2:]
want = b""
for line in lines:
    q, y, n, links = line.split("|")
    rec = bytearray(96)
    for at, size, text in ((0, 40, q), (41, 20, y), (62, 20, n)):
        b = text.encode("cp1251")
        rec[at] = len(b)
        rec[at + 1:at + 1 + len(b)] = b
    struct.pack_into("<iii", rec, 84, *map(int, links.split()))
    want += bytes(rec)
got = open(path, "rb").read()
if got != want:
    print(f"{path}: {len(got)} bytes, expected {len(want)}", file=sys.stderr)
    for i in range(0, max(len(got), len(want)), 96):
        if got[i:i + 96] != want[i:i + 96]:
            print(f"record {i // 96}:\n  got  {got[i:i + 96].hex()}\n  want {want[i:i + 96].hex()}",
                  file=sys.stderr)
    sys.exit(1)
PY
}

store="$appdata/Kubyrka/Voprosy.vpr"
start_game "$(unix_path "$workdir")" "Кубырка"
find_client
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-greeting"
for _ in $(seq 50); do [ -e "$store" ] && break; sleep 0.1; done
[ -f "$store" ] && [ ! -s "$store" ] || fail "the start did not create an empty Voprosy.vpr in $workdir"
step "the game runs in $workdir, window at $client_x,$client_y"

# Game 1: the host gives up at once and learns кот.
press Bt_igra_da
press Bt_zagadal_da
press Bt_egik_net
teach "кот" "Он мяукает?" "ёжик"
expect_store "$store" "Он мяукает?|кот|ёжик|-1 0 0"
step "game 1: кот learnt"

# Game 2: ёжик, the root's question, ДА, кот rejected: тигр learnt below it.
press Bt_spasibo_da
press Bt_zagadal_da
press Bt_egik_net
wait_change 15 interlude-end
press Bt_vopros_da
press Bt_egik_net
teach "тигр" "Он полосатый?" "кот"
expect_store "$store" "Он мяукает?|кот|ёжик|-1 1 0" "Он полосатый?|тигр|кот|0 0 0"
step "game 2: тигр learnt"

# Game 3: ДА to the root leads on to the question of node 1; НЕТ to it names кот, and the host
# gives up there: the lesson's parent 1 shows that node 1's question was the one asked.
press Bt_spasibo_da
press Bt_zagadal_da
press Bt_egik_net
wait_change 15 interlude-end
press Bt_vopros_da
press Bt_egik_net
wait_change 15 interlude-end
press Bt_vopros_net
press Bt_egik_net
teach "лев" "Он рычит?" "кот"
expect_store "$store" "Он мяукает?|кот|ёжик|-1 1 0" "Он полосатый?|тигр|кот|0 0 2" \
  "Он рычит?|лев|кот|1 0 0"
step "game 3: the question of node 1 asked, лев learnt"

press Bt_spasibo_net
xdotool mousemove $((client_x + 8 + 328 + 37)) $((client_y + 8 + 313 + 12)) click 1
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on НЕТ"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
saved=$(md5sum <"$store")

# --- the error box: a folder where the store should be --------------------------------------
broken="$appdata/Kubyrka-folder-test"
mkdir -p "$broken/Voprosy.vpr"
start_game "$broken" "Kubyrka"
xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.3
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-error-box"
printf '' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+c  # a message box copies its caption and text
sleep 0.5
copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
grep -qx "Kubyrka" <<<"$copied" || fail "the box's caption is not Kubyrka: $copied"
grep -qx "File access denied." <<<"$copied" || fail "the box's text is not File access denied.: $copied"
xdotool key --clearmodifiers Return
sleep 0.5
window=$(xdotool search --onlyvisible --name '^Кубырка$' 2>/dev/null | head -n1 || true)
[ -n "$window" ] || fail "the game did not go on after the error box"
find_client
xdotool mousemove $((client_x + 8 + 304 + 37)) $((client_y + 8 + 311 + 12)) click 1
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on НЕТ after the error"
wait "$game_pid" || true
game_pid=""
[ -d "$broken/Voprosy.vpr" ] || fail "the folder named Voprosy.vpr was touched"
step "error box: Kubyrka / File access denied."

# --- uninstall: the program goes, the children's words stay ---------------------------------
wine "$instdir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller exited with $?"
for _ in $(seq 300); do [ -e "$instdir" ] || break; sleep 0.1; done
[ ! -e "$instdir" ] || fail "the uninstaller left $(find "$instdir" | head -n3 | tr '\n' ' ')"
[ ! -e "$menu_link" ] && [ ! -e "$desktop_link" ] || fail "the uninstaller left a shortcut"
[ "$(md5sum <"$store")" = "$saved" ] || fail "the uninstaller changed Voprosy.vpr"
step "uninstalled; Voprosy.vpr kept"
echo "user test: passed in $(( $(date +%s) - started )) s; screenshots in $out"
