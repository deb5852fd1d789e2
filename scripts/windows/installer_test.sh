#!/usr/bin/env bash
# installer_test.sh: the installer's own edges under wine, in a fresh prefix on a private Xvfb
# display. The uninstall's status form, as the README writes it, removes the program; the same
# with the folder in quotes, written either way, is refused with a non-zero status and removes
# nothing, or does the uninstall; a copy of the uninstaller started in %TEMP% without a folder
# removes nothing. Two installers at once: the second, silent or not, ends with status 2 and the
# interactive one says why. The components page shows its list without a scroll bar.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/windows/installer_test.sh [INSTALLER.exe [OUTPUT_FOLDER]]
set -Eeuo pipefail
trap 'echo "installer test: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
source "$here/common.sh"
. "$root/tests/common/xvfb.sh"
installer=$(readlink -f "${1:-$(ls "$root"/build-windows/kubyrka-*-windows-x64.exe | head -n1)}")
out=$(mkdir -p "${2:-$root/build-windows/installer-test}" &&
      readlink -f "${2:-$root/build-windows/installer-test}")
rm -f "$out"/*.png
started=$(date +%s)
fail() { echo "installer test: FAILED: $*" >&2; exit 1; }
step() { echo "installer test: $* ($(( $(date +%s) - started )) s)"; }

work=$(mktemp -d)
first_pid=""
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  xvfb_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
x86_64-w64-mingw32-gcc -O2 -Wall -o "$work/installer_probe.exe" "$here/installer_probe.c" ||
  fail "the helper installer_probe.c did not build"
xvfb_start 1024x768 "$work" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

export WINEPREFIX="$work/prefix" HOME="$work/home" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot"; }
wineserver -w
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
   "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -p
wine cmd /c exit >"$work/warmup.log" 2>&1 </dev/null
winvar() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
temp_win=$(winvar TEMP)
temp=$(winepath -u "$temp_win" 2>/dev/null)
mkdir -p "$temp"
step "fresh prefix on $DISPLAY"

# run_line NAME LINE: runs the command LINE as Windows' cmd reads it, quotes untouched (wine
# would quote its own arguments again), and prints its exit status.
run_line() {
  printf '@echo off\r\n%s\r\necho status %%ERRORLEVEL%%\r\n' "$2" >"$temp/$1.bat"
  { wine cmd /c "$temp_win\\$1.bat" 2>/dev/null || true; } | tr -d '\r' | sed -n 's/^status //p'
}
# state FOLDER LINK: the program's files with their times, the shortcut and the Apps entries.
state() {
  (cd "$1" 2>/dev/null && find . -type f -printf '%p %T@\n' | sort) || true
  [ -f "$2" ] && echo "shortcut $2"
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubyrka' >/dev/null 2>&1 &&
    echo "Apps entry HKCU"
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubyrka' >/dev/null 2>&1 &&
    echo "Apps entry HKLM"
  true
}
# gone_within SECONDS FOLDER: the uninstall's copy goes on after its starter ends.
gone_within() {
  for _ in $(seq $(( $1 * 5 ))); do [ -e "$2/Kubyrka.exe" ] || return 0; sleep 0.2; done
  return 1
}

# --- for one user: a copy of the uninstaller in %TEMP% without a folder -------------------------
wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
mine=$(winepath -u "$(winvar LOCALAPPDATA)\\Programs\\Kubyrka" 2>/dev/null)
mine_win=$(winvar LOCALAPPDATA)'\Programs\Kubyrka'
menu=$(winepath -u "$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
[ -f "$mine/Kubyrka.exe" ] || fail "no program in $mine"
cp "$mine/Uninstall.exe" "$temp/kubyrka-uninstall.exe"
before=$(state "$mine" "$menu/Кубырка.lnk")
status=$(run_line no-folder '%TEMP%\kubyrka-uninstall.exe /S')
sleep 3  # the copy it hands the work to
[ "$(state "$mine" "$menu/Кубырка.lnk")" = "$before" ] ||
  fail "the uninstaller started in %TEMP% without a folder (status $status) removed something"
status=$(run_line status-form "%TEMP%\\kubyrka-uninstall.exe /S _?=$mine_win")
[ "$status" = 0 ] || fail "the uninstall's status form exited with $status"
[ ! -e "$mine/Kubyrka.exe" ] && [ ! -f "$menu/Кубырка.lnk" ] ||
  fail "the uninstall's status form left the program or its shortcut"
step "for one user: a copy in %TEMP% without _?= removed nothing; the status form removed all"

# --- for all users, under Program Files: the folder in quotes ---------------------------------
wine "$installer" /ALLUSERS /S >"$work/install.log" 2>&1 || fail "the installer for all users exited with $?"
all="$WINEPREFIX/drive_c/Program Files/Kubyrka"
all_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -f "$all/Kubyrka.exe" ] || fail "no program in $all"
cp "$all/Uninstall.exe" "$temp/kubyrka-uninstall.exe"
before=$(state "$all" "$all_menu/Кубырка.lnk")
# A deployment tool's way: the folder quoted after _?=.
status=$(run_line quoted-folder '%TEMP%\kubyrka-uninstall.exe /S _?="C:\Program Files\Kubyrka"')
sleep 3
after=$(state "$all" "$all_menu/Кубырка.lnk")
if [ "$after" = "$before" ]; then
  [ "$status" != 0 ] || fail "_?=\"folder\" removed nothing and exited with 0"
  step "_?=\"C:\\Program Files\\Kubyrka\": refused with status $status, nothing removed"
else
  [ "$status" = 0 ] && gone_within 10 "$all" || fail "_?=\"folder\" removed part of the program (status $status)"
  step "_?=\"C:\\Program Files\\Kubyrka\": uninstalled"
fi
# PowerShell's way with an argument that holds a space: the whole of it quoted.
if [ -e "$all/Kubyrka.exe" ]; then
  status=$(run_line quoted-argument '%TEMP%\kubyrka-uninstall.exe /S "_?=C:\Program Files\Kubyrka"')
  if gone_within 10 "$all"; then
    [ "$status" = 0 ] || fail "\"_?=folder\" uninstalled, but exited with $status"
    sleep 1
    after=$(state "$all" "$all_menu/Кубырка.lnk")
    [ -z "$after" ] || fail "\"_?=folder\" left behind: $after"
    step "\"_?=C:\\Program Files\\Kubyrka\": uninstalled, the shortcuts and the Apps entry too"
  else
    [ "$(state "$all" "$all_menu/Кубырка.lnk")" = "$before" ] ||
      fail "\"_?=folder\" removed part of the program"
    [ "$status" != 0 ] || fail "\"_?=folder\" removed nothing and exited with 0"
    step "\"_?=C:\\Program Files\\Kubyrka\": refused with status $status, nothing removed"
  fi
fi

# --- two installers at once, and the components page ------------------------------------------
installer_windows() { xdotool search --onlyvisible --name '^Установка Кубырки' 2>/dev/null || true; }
wine "$installer" >"$work/first.log" 2>&1 &
first_pid=$!
for _ in $(seq 100); do [ -n "$(installer_windows)" ] && break; sleep 0.2; done
first=$(installer_windows | head -n1)
[ -n "$first" ] || fail "the interactive installer showed no window"
status=0; wine "$installer" /S >"$work/second.log" 2>&1 || status=$?
[ "$status" = 2 ] || fail "a silent installer beside an open one exited with $status, not 2"
wine "$installer" >"$work/second.log" 2>&1 &
second_pid=$!
box=""
for _ in $(seq 100); do
  box=$(installer_windows | grep -vx "$first" | head -n1 || true)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || fail "a second interactive installer said nothing"
sleep 0.5
import -window root "$out/01-second-installer.png"
said=$(wine "$work/installer_probe.exe" texts 2>/dev/null | tr -d '\r' || true)
grep -q 'уже идёт в другом окне' <<<"$said" || fail "the second installer's windows say: $said"
xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers Return
status=0; wait "$second_pid" || status=$?
[ "$status" = 2 ] || fail "the second interactive installer exited with $status, not 2"
[ "$(installer_windows | wc -l)" = 1 ] || fail "more than one installer window is open"
step "a second installer, silent or not, ended with status 2; the interactive one said why"

# Далее through the welcome, the licence and (for an administrator) the choice of users.
xdotool windowfocus "$first" 2>/dev/null || true
scroll=""
for _ in 1 2 3 4; do
  xdotool key --clearmodifiers Return
  sleep 1
  scroll=$(wine "$work/installer_probe.exe" components 2>/dev/null | tr -d '\r' || true)
  [ -n "$scroll" ] && break
done
[ -n "$scroll" ] || fail "the components page never came"
import -window root "$out/02-components.png"
[ "$scroll" = "horizontal 0 vertical 0" ] || fail "the list of components shows a scroll bar: $scroll"
step "the components page: the list without a scroll bar"
wineserver -k 2>/dev/null || true
wait "$first_pid" 2>/dev/null || true
echo "installer test: passed in $(( $(date +%s) - started )) s"
