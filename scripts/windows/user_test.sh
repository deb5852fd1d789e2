#!/usr/bin/env bash
# user_test.sh: the Windows installer tested as a family and as a school would use it, under wine,
# each in a fresh prefix of its own (its own home, so its own Desktop) on a private Xvfb display.
# SPDX-License-Identifier: GPL-3.0-or-later
# The family: a silent install for one user; the game started from its Start-menu shortcut
# (target and working folder) and the Словарик's shortcut; the worked example of three games
# played with the mouse and keyboard at the window's automatic scale, the places of the buttons
# read from the review program; the store's bytes; a silent upgrade and a silent uninstall
# refused while the game runs, changing nothing; the error box of a store that is a folder; the
# game started three times at once from its own folder: one game, no box, its words kept in
# %APPDATA%\Kubyrka; a read-only store said once and left alone; an upgrade keeping
# the unticked desktop shortcut; uninstall. The school: a pupil named Маша on a Russian code page;
# a silent install for all users; the game started from the all-users shortcut keeping Маша's
# words in her own %APPDATA%\Kubyrka; the Словарик's command line on them; uninstall.
# Screenshots of every step go to the output folder.
# Usage: scripts/windows/user_test.sh [INSTALLER.exe [OUTPUT_FOLDER]]
set -Eeuo pipefail
# Whatever stops the test says where: nothing fails silently.
trap 'echo "user test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
source "$here/common.sh"
. "$root/tests/common/xvfb.sh"
installer=$(readlink -f "${1:-$(ls "$root"/build-windows/kubyrka-*-windows-x64.exe | head -n1)}")
review="$root/build-windows/tools/kubyrka_review.exe"
out=$(mkdir -p "${2:-$root/build-windows/user-test}" && readlink -f "${2:-$root/build-windows/user-test}")
rm -f "$out"/*.png
started=$(date +%s)

fail() { echo "user test: FAILED: $*" >&2; exit 1; }
step() { echo "user test: $* ($(( $(date +%s) - started )) s)"; }
[ -f "$review" ] || fail "no $review (scripts/windows/build.sh builds it)"

work=$(mktemp -d)
game_pid=""
prefixes=()
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  local p
  for p in "${prefixes[@]}"; do WINEPREFIX="$p" wineserver -k 2>/dev/null || true; done
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 1024x768 "$work" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# Wine's console writes in the ANSI code page: 1251 for the Russian prefix, where ASCII is the same.
winvar() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r' | iconv -f CP1251 -t UTF-8; }
unix_path() { winepath -u "$1" 2>/dev/null; }
# new_prefix NAME: a fresh 64-bit prefix with a home of its own, so that its Desktop and its
# other user folders (which wine links to the home) are the prefix's alone. No Mono or Gecko
# prompts, no menu entries written to the Linux desktop. Sets the folders of its account.
new_prefix() {
  export WINEPREFIX="$work/$1" HOME="$work/$1-home" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$HOME"
  prefixes+=("$WINEPREFIX")
  wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot"; }
  wineserver -w || fail "wineserver -w"
  # Windows has Tahoma in its Fonts folder; a fresh prefix has none. Wine's own stands in.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
     "$WINEPREFIX/drive_c/windows/Fonts/" || fail "cannot copy Tahoma into the prefix"
  # One server for all the steps: every wine start after this is quick.
  wineserver -p || fail "wineserver -p exited with $?"
  # Wine's services start with the first program and live as long as the server: started here,
  # they hold no pipe of a $(...) below open.
  wine cmd /c exit >"$work/warmup.log" 2>&1 </dev/null ||
    { cat "$work/warmup.log"; fail "wine cmd /c exit failed"; }
  localappdata=$(unix_path "$(winvar LOCALAPPDATA)") || fail "no %LOCALAPPDATA% from wine"
  appdata_win=$(winvar APPDATA) || fail "no %APPDATA% from wine"
  appdata=$(unix_path "$appdata_win") || fail "winepath failed for $appdata_win"
  profile=$(unix_path "$(winvar USERPROFILE)") || fail "no %USERPROFILE%"
  [ -d "$localappdata" ] && [ -d "$appdata" ] || fail "no AppData folders in the prefix"
  step "fresh prefix $1 on $DISPLAY, profile $(winvar USERPROFILE)"
}

shot() { import -window root "$out/$1.png"; }
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum; }

# run_installer ARGS...: runs the installer with ARGS and says how long it took.
run_installer() {
  local t0
  t0=$(date +%s%N)
  wine "$installer" "$@" >"$work/install.log" 2>&1 || return $?
  install_ms=$(( ($(date +%s%N) - t0) / 1000000 ))
}
# check_files FOLDER: the program, its DLLs and plugins and the licences are there; no Tahoma.
check_files() {
  local f
  for f in Kubyrka.exe kubyrka-slovarik.exe Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
           Qt6Network.dll libjpeg-62.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
           platforms/qwindows.dll styles/qwindowsvistastyle.dll licences/licence.txt \
           licences/Qt/LGPL-3.0-only.txt licences/Qt/SOURCE.txt; do
    [ -f "$1/$f" ] || fail "the installer left no $f in $1"
  done
  if find "$1" -iname 'tahoma*' | grep -q .; then fail "the installer ships a Tahoma file"; fi
}
# check_link LINK TARGET_WIN WORKDIR_WIN: the shortcut starts TARGET in WORKDIR.
check_link() {
  [ -f "$1" ] || fail "no shortcut $1"
  [ "$(python3 "$here/lnk_info.py" "$1")" = "$(printf '%s\n%s' "$2" "$3")" ] ||
    fail "$1 starts $(python3 "$here/lnk_info.py" "$1" | tr '\n' ' ')instead of $2 in $3"
}
# apps_entry ROOT: the Apps entry's values under HKCU or HKLM, as "name value" lines.
apps_entry() {
  wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kubyrka" 2>/dev/null |
    tr -d '\r' | awk '$2 ~ /^REG_/ { print $1, $NF }'
}
# check_apps_entry ROOT INSTDIR_WIN: the entry names the program, its folder and its size.
check_apps_entry() {
  local entry size
  entry=$(apps_entry "$1")
  grep -q '^DisplayName ' <<<"$entry" || fail "no Apps entry in $1"
  grep -qx "InstallLocation .*Kubyrka" <<<"$entry" || fail "the Apps entry in $1 names no folder"
  size=$(awk '$1 == "EstimatedSize" { print $2 }' <<<"$entry")
  [ -n "$size" ] && [ $((size)) -gt 20000 ] || fail "the Apps entry in $1 gives the size '$size'"
}

# --- the game ----------------------------------------------------------------------------
# start_game FOLDER_UNIX TARGET_WIN TITLE: starts TARGET in FOLDER and waits for a window.
window=""
start_game() {
  (cd "$1" && exec wine "$2") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^$3\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/game.log"; fail "no window titled $3"; }
  sleep 1  # the first paint
}
# end_game: waits for the game to end by itself (after its НЕТ).
end_game() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on НЕТ"
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}

# The places of the buttons and text boxes in the client area, at the window's scale, as the
# review program reports them (name left top width height).
declare -A place=()
client_x=0
client_y=0
# find_client: where the client area of $window lies on the screen (wine draws its own frame
# without a window manager), and the places of the elements at the scale the window took: the
# client area is 479 x 391 times the scale, a step of 0.25, and the frame much narrower than a
# step.
find_client() {
  local scale name left top width height
  eval "$(xdotool getwindowgeometry --shell "$window")"
  scale=$(python3 -c "print(max(1.0, round($WIDTH / 479 * 4) / 4))")
  local client_w client_h
  client_w=$(python3 -c "print(round(479 * $scale))")
  client_h=$(python3 -c "print(round(391 * $scale))")
  [ "$WIDTH" -ge "$client_w" ] && [ "$HEIGHT" -ge "$client_h" ] || fail "the window is ${WIDTH}x$HEIGHT"
  client_x=$((X + WIDTH - client_w))
  client_y=$((Y + HEIGHT - client_h))
  if [ "$scale" != "${window_scale:-}" ]; then
    place=()
    while read -r name left top width height; do
      place[$name]="$left $top $width $height"
    done < <(QT_QPA_PLATFORM=offscreen WINEPATH="$review_path" QT_PLUGIN_PATH="Z:$KUBYRKA_WINDOWS_DEPS/plugins" \
             wine "$review" --places --scale "$scale" 2>/dev/null | tr -d '\r')
    [ -n "${place[Bt_igra_da]:-}" ] || fail "the review program gave no places at scale $scale"
    window_scale=$scale
  fi
}
# Qt's and mingw's DLLs for the review program, which runs from the build folder.
review_path="Z:$KUBYRKA_WINDOWS_DEPS/bin;Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)");Z:$(dirname "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")"
window_scale=""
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
# click NAME: clicks the middle of the element.
click() {
  local left top width height
  [ -n "${place[$1]:-}" ] || fail "no place for $1"
  read -r left top width height <<<"${place[$1]}"
  xdotool mousemove $((client_x + left + width / 2)) $((client_y + top + height / 2)) click 1
}
# press NAME [SECONDS]: clicks the element and waits until the screen shows something else.
press() {
  local before
  before=$(screen_sum)
  click "$1"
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
  click "$1"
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

# mtimes FOLDER: every file's name and time of change, to tell that nothing changed.
mtimes() { (cd "$1" && find . -type f -printf '%p %T@\n' | sort); }

# === the family: one user =================================================================
new_prefix family
run_installer /S || fail "the installer exited with $?"
step "silent install for one user in $install_ms ms"
[ "$install_ms" -lt 5000 ] || fail "the silent install took $install_ms ms"
instdir="$localappdata/Programs/Kubyrka"
instdir_win='C:\users\'"$(basename "$profile")"'\AppData\Local\Programs\Kubyrka'
check_files "$instdir"
menu="$appdata/Microsoft/Windows/Start Menu/Programs"
desktop_link="$profile/Desktop/Кубырка.lnk"
[ -d "$appdata/Kubyrka" ] || fail "the installer did not create %APPDATA%\\Kubyrka"
check_link "$menu/Кубырка.lnk" "$instdir_win\\Kubyrka.exe" "$appdata_win\\Kubyrka"
check_link "$menu/Словарик Кубырки.lnk" "$instdir_win\\kubyrka-slovarik.exe" "$appdata_win\\Kubyrka"
check_link "$desktop_link" "$instdir_win\\Kubyrka.exe" "$appdata_win\\Kubyrka"
[ -f "$HOME/Кубырка.lnk" ] || [ -f "$HOME/Desktop/Кубырка.lnk" ] ||
  fail "the desktop shortcut is not in the prefix's own home"
check_apps_entry HKCU
[ -z "$(apps_entry HKLM)" ] || fail "an install for one user wrote an Apps entry in HKLM"
step "installed into $instdir; shortcuts Кубырка and Словарик Кубырки"

store="$appdata/Kubyrka/Voprosy.vpr"
start_game "$appdata/Kubyrka" "$instdir_win\\Kubyrka.exe" "Кубырка"
find_client
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-greeting"
for _ in $(seq 50); do [ -e "$store" ] && break; sleep 0.1; done
[ -f "$store" ] && [ ! -s "$store" ] || fail "the start did not create an empty Voprosy.vpr in $appdata/Kubyrka"
step "the game runs, window at $client_x,$client_y, scale $window_scale"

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

# While the game runs, a silent upgrade and a silent uninstall refuse and change nothing.
before=$(mtimes "$instdir")
status=0; run_installer /S || status=$?
[ "$status" -ne 0 ] || fail "a silent upgrade with the game running reported success"
[ "$(mtimes "$instdir")" = "$before" ] || fail "a refused upgrade changed the program's files"
[ "$status" -eq 2 ] || fail "a refused upgrade exited with $status, not 2"
# Uninstall.exe runs a copy of itself and ends at once, with status 0; the copy's status is the
# uninstall's, which a script sees when it starts the copy itself (the README's way).
cp "$instdir/Uninstall.exe" "$work/uninstall-copy.exe"
status=0; wine "$work/uninstall-copy.exe" /S "_?=$instdir_win" >"$work/uninstall.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a silent uninstall with the game running exited with $status, not 2"
status=0; wine "$instdir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || status=$?
sleep 2  # the uninstaller goes on in a copy of itself
[ "$(mtimes "$instdir")" = "$before" ] || fail "a refused uninstall removed files"
[ -f "$menu/Кубырка.lnk" ] || fail "a refused uninstall removed the shortcut"
step "with the game running: upgrade and uninstall refused with status 2, nothing changed"

press Bt_spasibo_net
click Bt_igrat_dalshe_net
end_game
saved=$(md5sum <"$store")

# --- the error box: a folder where the store should be --------------------------------------
broken="$appdata/Kubyrka-folder-test"
mkdir -p "$broken/Voprosy.vpr"
start_game "$broken" "$instdir_win\\Kubyrka.exe" "Kubyrka"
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
click Bt_igra_net
end_game
[ -d "$broken/Voprosy.vpr" ] || fail "the folder named Voprosy.vpr was touched"
step "error box: Kubyrka / File access denied."

# --- started in its own folder (a double click in Explorer): the words stay in %APPDATA% ------
# Three starts at once, as an impatient double click makes them: one game, raised, no box.
starts=()
for n in 1 2 3; do
  (cd "$instdir" && exec wine "$instdir_win\\Kubyrka.exe") >"$work/start-$n.log" 2>&1 &
  starts+=($!)
done
running=3
for _ in $(seq 300); do
  running=0
  for p in "${starts[@]}"; do kill -0 "$p" 2>/dev/null && { running=$((running + 1)); game_pid=$p; }; done
  [ "$running" -le 1 ] && break
  sleep 0.1
done
[ "$running" -eq 1 ] || { shot failed-three-starts; cat "$work"/start-*.log >&2
                          fail "$running of three starts at once are still running"; }
for p in "${starts[@]}"; do
  [ "$p" = "$game_pid" ] || wait "$p" || fail "a later start exited with $?"
done
sleep 1  # the raised window's paint
windows=$(xdotool search --onlyvisible --name '^Кубырка$' 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || { shot failed-three-starts; fail "three starts left $windows windows"; }
window=$(xdotool search --onlyvisible --name '^Кубырка$' | head -n1)
find_client
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-program-folder"
click Bt_igra_net
end_game
[ ! -e "$instdir/Voprosy.vpr" ] || fail "the game made a Voprosy.vpr in its own folder"
[ "$(md5sum <"$store")" = "$saved" ] || fail "the start from the program folder changed the words"
step "three starts in its own folder: one game, no box, no second store"

# --- a read-only store: played, and said once --------------------------------------------------
wine attrib +r "$appdata_win\\Kubyrka\\Voprosy.vpr" >/dev/null 2>&1 || fail "attrib +r failed"
start_game "$appdata/Kubyrka" "$instdir_win\\Kubyrka.exe" "Kubyrka"
xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.3
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-read-only-box"
printf '' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+c
sleep 0.5
copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
grep -qxF "Кубырка не может запомнить новые слова: файл $appdata_win\\Kubyrka\\Voprosy.vpr только для чтения." <<<"$copied" ||
  fail "the read-only store's box says: $copied"
xdotool key --clearmodifiers Return
sleep 0.5
window=$(xdotool search --onlyvisible --name '^Кубырка$' 2>/dev/null | head -n1 || true)
[ -n "$window" ] || fail "the game did not go on after the read-only box"
find_client
click Bt_igra_net
end_game
wine attrib -r "$appdata_win\\Kubyrka\\Voprosy.vpr" >/dev/null 2>&1 || fail "attrib -r failed"
[ "$(md5sum <"$store")" = "$saved" ] || fail "the read-only store was changed"
step "read-only store: one box, the game plays, the file untouched"

# --- an upgrade keeps the family's unticked desktop shortcut ---------------------------------
wine reg add 'HKCU\Software\Kubyrka' /v DesktopShortcut /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
  fail "cannot untick the desktop shortcut"
rm -f "$desktop_link"
run_installer /S || fail "the silent upgrade exited with $?"
[ ! -e "$desktop_link" ] || fail "the upgrade put back the unticked desktop shortcut"
[ -f "$menu/Кубырка.lnk" ] || fail "the upgrade lost the Start-menu shortcut"
step "upgrade in $install_ms ms keeps the desktop without a shortcut"

# --- uninstall: the program goes, the children's words stay ---------------------------------
wine "$instdir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller exited with $?"
for _ in $(seq 300); do [ -e "$instdir" ] || break; sleep 0.1; done
[ ! -e "$instdir" ] || fail "the uninstaller left $(find "$instdir" | head -n3 | tr '\n' ' ')"
[ ! -e "$menu/Кубырка.lnk" ] && [ ! -e "$menu/Словарик Кубырки.lnk" ] && [ ! -e "$desktop_link" ] ||
  fail "the uninstaller left a shortcut"
[ -z "$(apps_entry HKCU)" ] || fail "the uninstaller left the Apps entry"
[ "$(md5sum <"$store")" = "$saved" ] || fail "the uninstaller changed Voprosy.vpr"
step "uninstalled; Voprosy.vpr kept"
wineserver -k 2>/dev/null || true

# === the school: all users, a pupil named Маша on a Russian code page ======================
export USER=Маша LOGNAME=Маша LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
new_prefix school
[ "$(basename "$profile")" = "Маша" ] || fail "the pupil's profile is $profile"
run_installer /ALLUSERS /S || fail "the installer for all users exited with $?"
step "silent install for all users in $install_ms ms"
[ "$install_ms" -lt 5000 ] || fail "the silent install took $install_ms ms"
instdir="$WINEPREFIX/drive_c/Program Files/Kubyrka"
instdir_win='C:\Program Files\Kubyrka'
check_files "$instdir"
[ ! -e "$localappdata/Programs/Kubyrka" ] || fail "the install for all users went to the pupil's profile"
common_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
check_link "$common_menu/Кубырка.lnk" "$instdir_win\\Kubyrka.exe" "$instdir_win"
check_link "$common_menu/Словарик Кубырки.lnk" "$instdir_win\\kubyrka-slovarik.exe" "$instdir_win"
[ ! -e "$appdata/Microsoft/Windows/Start Menu/Programs/Кубырка.lnk" ] ||
  fail "the install for all users put a shortcut in the pupil's own Start menu"
check_apps_entry HKLM
[ -z "$(apps_entry HKCU)" ] || fail "the install for all users wrote an Apps entry in HKCU"
step "installed into $instdir_win; shortcuts in the all-users Start menu"

store="$appdata/Kubyrka/Voprosy.vpr"
start_game "$instdir" "$instdir_win\\Kubyrka.exe" "Кубырка"
window_scale=""
find_client
n_shot=$((n_shot + 1)); shot "$(printf '%02d' "$n_shot")-school-greeting"
for _ in $(seq 50); do [ -e "$store" ] && break; sleep 0.1; done
[ -f "$store" ] || fail "the game started from Program Files made no store in Маша's %APPDATA%"
[ ! -e "$instdir/Voprosy.vpr" ] || fail "the game made a Voprosy.vpr in Program Files"
press Bt_igra_da
press Bt_zagadal_da
press Bt_egik_net
teach "кот" "Он мяукает?" "ёжик"
expect_store "$store" "Он мяукает?|кот|ёжик|-1 0 0"
press Bt_spasibo_net
click Bt_igrat_dalshe_net
end_game
step "Маша's lesson kept in $appdata_win\\Kubyrka"

# The Словарик's command line on Маша's store: a Russian path in, UTF-8 out.
printed=$(wine "$instdir/kubyrka-slovarik.exe" --print "$appdata_win\\Kubyrka\\Voprosy.vpr" 2>"$work/slovarik.log" |
          tr -d '\r') || { cat "$work/slovarik.log"; fail "the Словарик's --print failed"; }
grep -q "Он мяукает?" <<<"$printed" || fail "the Словарик printed: $printed"
wine "$instdir/kubyrka-slovarik.exe" --check "$appdata_win\\Kubyrka\\Voprosy.vpr" >/dev/null 2>&1 ||
  fail "the Словарик's --check found Маша's store unsound"
step "the Словарик reads Маша's store"

wine "$instdir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller exited with $?"
for _ in $(seq 300); do [ -e "$instdir" ] || break; sleep 0.1; done
[ ! -e "$instdir" ] || fail "the uninstaller left $(find "$instdir" | head -n3 | tr '\n' ' ')"
[ ! -e "$common_menu/Кубырка.lnk" ] && [ ! -e "$common_menu/Словарик Кубырки.lnk" ] ||
  fail "the uninstaller left a shortcut"
[ -z "$(apps_entry HKLM)" ] || fail "the uninstaller left the Apps entry in HKLM"
[ -f "$store" ] || fail "the uninstaller removed Маша's words"
step "uninstalled for all users; Маша's words kept"
echo "user test: passed in $(( $(date +%s) - started )) s; screenshots in $out"
