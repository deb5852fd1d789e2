#!/usr/bin/env bash
# build-espeak.sh: builds the speech synthesizer of the Windows voice (eSpeak, with its Russian
# data only) with mingw-w64 from Debian's source into the cache folder; does nothing when it is
# already there.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/windows/build-espeak.sh   (KUBYRKA_WINDOWS_CACHE chooses the cache folder)
# Debian's espeak-ng, which the Linux voice uses, would be the first choice; eSpeak 1.48 has the
# same library interface (speak_lib.h), so the game's code stays as it is when this script
# changes to espeak-ng. Its Russian dictionary is the full one, with espeak-ng's list of the
# stress of about 200 000 words (ru_listx, taken from Debian's espeak-ng source), so that the
# child's own words are stressed as on Linux.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
toolchain="$here/../../cmake/mingw-w64-x86_64.cmake"
extra="$here/../../packaging/windows/espeak_ru_extra"
prefix_final="$KUBYRKA_WINDOWS_CACHE/espeak"

windows_apt_install g++-mingw-w64-x86-64-posix g++ dpkg-dev python3
enable_deb_src espeak
version=$(apt-cache showsrc espeak | sed -n 's/^Version: //p' | sort -V | tail -n1)
ng_version=$(apt-cache showsrc espeak-ng | sed -n 's/^Version: //p' | sort -V | tail -n1)

# The library alone, without its own audio output or its threads: the game takes the samples
# in a callback (AUDIO_OUTPUT_SYNCHRONOUS) and plays them itself. Two changes to the source: its
# pointer-sized integer is `unsigned long` (32 bits on 64-bit Windows, which cuts pointers), and
# USE_ASYNC (the audio thread and its queue, POSIX only) goes.
sources=(speak_lib compiledict dictionary intonation readclause setlengths numbers synth_mbrola
         synthdata synthesize translate tr_languages voices wavegen phonemelist klatt sonic)
# eSpeak lowers, raises and sorts letters beyond Latin with the C library's wide-character
# functions, which know only ASCII in the "C" locale: its own setlocale call does not take in a
# thread under wine, and then the capital of "Привет" is no letter and the word is spelt out.
# Windows' own functions know every letter in every locale and thread.
wctype_win32='#include <wctype.h>
#include <windows.h>
static inline wint_t espeak_towlower(wint_t c) {
  WCHAR w = (WCHAR)c;
  return c < 0x10000 && CharLowerBuffW(&w, 1) ? w : c;
}
static inline wint_t espeak_towupper(wint_t c) {
  WCHAR w = (WCHAR)c;
  return c < 0x10000 && CharUpperBuffW(&w, 1) ? w : c;
}
static inline int espeak_iswalpha(wint_t c) { return c < 0x10000 && IsCharAlphaW((WCHAR)c); }
static inline int espeak_iswupper(wint_t c) { return c < 0x10000 && IsCharUpperW((WCHAR)c); }
static inline int espeak_iswlower(wint_t c) { return c < 0x10000 && IsCharLowerW((WCHAR)c); }
#define towlower espeak_towlower
#define towupper espeak_towupper
#define iswalpha espeak_iswalpha
#define iswupper espeak_iswupper
#define iswlower espeak_iswlower'
flags=(-O2 -DPLATFORM_WINDOWS -DLIBRARY -Wno-narrowing -include unistd.h -include wctype_win32.h)
# What Russian needs: the phoneme tables, the intonations, the dictionary and the voice.
data=(phontab phonindex phondata intonations ru_dict voices/europe/ru)
recipe=$(printf '%s\n' "${sources[@]}" "${flags[@]}" "${data[@]}" "$wctype_win32" |
         cat - <(grep -v '^#' "$toolchain") "$extra" | sha256sum | cut -c1-16)
stamp="espeak $version; espeak-ng $ng_version ru_listx; $recipe"

mkdir -p "$KUBYRKA_WINDOWS_CACHE"
exec 9>"$KUBYRKA_WINDOWS_CACHE/.espeak-lock"
flock 9
if [ "$(cat "$prefix_final/.stamp" 2>/dev/null)" = "$stamp" ]; then
  echo "eSpeak for Windows is up to date in $prefix_final; nothing to do."
  exit 0
fi

started=$(date +%s)
work="$KUBYRKA_WINDOWS_CACHE/espeak-work"
prefix="$KUBYRKA_WINDOWS_CACHE/espeak.new"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"/{include,lib,share/espeak-licence}
cd "$work"

# Only the original tarball: the Debian part of this source package (its packaging and patches)
# is not on the mirror, and the library builds without it. apt's own downloader checks the
# tarball against the hash of the package lists.
echo "== eSpeak $version: source"
# orig_tarball PACKAGE VERSION: downloads the package's original tarball; prints its name.
orig_tarball() {
  local uri name hash
  read -r uri name _ hash < <(apt-get source --print-uris -qq "$1=$2" | grep "orig.tar" |
                              tr -d "'")
  /usr/lib/apt/apt-helper download-file "$uri" "$name" "$hash" >>download.log 2>&1 ||
    { cat download.log >&2; return 1; }
  echo "$name"
}
name=$(orig_tarball espeak "$version")
tar xzf "$name"
echo "== espeak-ng $ng_version: the Russian list of stresses"
ng_name=$(orig_tarball espeak-ng "$ng_version")
mkdir ng
tar xzf "$ng_name" -C ng --wildcards --no-anchored 'dictsource/extra/ru_listx'
ru_listx=$(find ng -path '*/dictsource/extra/ru_listx' | head -n1)
[ -s "$ru_listx" ] || { echo "espeak-ng: no dictsource/extra/ru_listx in $ng_name"; exit 1; }
src=$(find . -maxdepth 1 -type d -name 'espeak-*' | head -n1)
sed -i 's/^typedef unsigned long long64;/typedef unsigned long long long64;/' "$src/src/speech.h"
sed -i 's/^#define USE_ASYNC$//' "$src/src/speech.h"
grep -q '^typedef unsigned long long long64;' "$src/src/speech.h" ||
  { echo "eSpeak: speech.h is not as expected"; exit 1; }

echo "== eSpeak: library (${#sources[@]} files)"
mkdir obj
printf '%s\n' "$wctype_win32" >wctype_win32.h
printf '%s\n' "${sources[@]}" |
  xargs -P"$(nproc)" -I{} x86_64-w64-mingw32-g++-posix "${flags[@]}" -I"$src/src" \
    -c "$src/src/{}.cpp" -o "obj/{}.o" 2>build.log || { cat build.log; exit 1; }
x86_64-w64-mingw32-ar cqs "$prefix/lib/libespeak.a" obj/*.o
cp "$src/src/speak_lib.h" "$prefix/include/"

# The Russian dictionary again, with the stress of the game's own words (espeak_ru_extra), by
# the same library built for this machine; then each of those words is checked.
echo "== eSpeak: Russian dictionary, $(grep -c . "$ru_listx") stresses of espeak-ng's list and $(grep -c '^[^/]' "$extra") of the game's words"
mkdir native dictsource
printf '%s\n' "${sources[@]}" mbrowrap |
  xargs -P"$(nproc)" -I{} g++ -O1 -w -DLIBRARY -I"$src/src" -c "$src/src/{}.cpp" -o "native/{}.o" \
    2>>build.log || { cat build.log; exit 1; }
cat >compile.cpp <<'CPP'
// Compiles the Russian dictionary into DATA/espeak-data from SOURCE/, then prints the phonemes
// of each word given on standard input, one a line.
#include <iostream>
#include <string>
#include "speak_lib.h"
int main(int argc, char** argv) {
  if (argc != 3 || espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, argv[1], 0) <= 0) return 1;
  if (espeak_SetVoiceByName("ru") != EE_OK) return 1;
  espeak_CompileDictionary(argv[2], stderr, 0);
  if (espeak_SetVoiceByName("ru") != EE_OK) return 1;
  for (std::string word; std::getline(std::cin, word);) {
    const void* text = word.c_str();
    const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
    std::cout << word << '\t' << (phonemes ? phonemes : "") << '\n';
  }
}
CPP
g++ -O1 -I"$src/src" compile.cpp native/*.o -lpthread -o compile >>build.log 2>&1 ||
  { cat build.log; exit 1; }
cp -r "$src/espeak-data" native-data
mkdir -p native-root && mv native-data native-root/espeak-data
cp "$src/dictsource/ru_rules" "$src/dictsource/ru_list" dictsource/
cp "$ru_listx" dictsource/ru_listx
cp "$extra" dictsource/ru_extra
grep -o '^[^/[:space:]]*' "$extra" | grep . |
  ./compile "$PWD/native-root" "$PWD/dictsource/" >phonemes.txt 2>compile.log ||
  { cat compile.log; exit 1; }
python3 - "$extra" phonemes.txt <<'PY' || exit 1
import re, sys
# The syllable that carries the stress mark: its vowel's place among the word's vowels (the
# "@-" between a consonant and r is no syllable).
def stressed(phonemes):
    count, mark = 0, False
    for c in phonemes.strip().replace("@-", ""):
        if c == "'":
            mark = True
        elif c in "aAoeEiIuyV@8":
            count += 1
            if mark:
                return count
    return None
wanted = dict(re.findall(r"^(\S+)\s+\$(\d)", open(sys.argv[1], encoding="utf-8").read(), re.M))
got = dict(line.rstrip("\n").split("\t", 1) for line in open(sys.argv[2], encoding="utf-8"))
wrong = [f"{w}: {got.get(w)} (wanted syllable {n})" for w, n in wanted.items()
         if stressed(got.get(w, "")) != int(n)]
if wrong or len(got) != len(wanted):
    print("eSpeak: the dictionary does not stress as listed:", *wrong, sep="\n  ")
    sys.exit(1)
PY
cp native-root/espeak-data/ru_dict "$src/espeak-data/ru_dict"
for f in "${data[@]}"; do
  install -D -m 644 "$src/espeak-data/$f" "$prefix/share/espeak-data/$f"
done
cp "$src/License.txt" "$prefix/share/espeak-licence/GPL-3.0-or-later.txt"
{
  echo "eSpeak $version for Windows, built from Debian's source package espeak"
  echo "version $version (https://sources.debian.org/src/espeak/$version/),"
  echo "cross-compiled with Debian's mingw-w64 without its audio output. eSpeak is"
  echo "free software under the GNU General Public License, version 3 or later."
  echo "Only the Russian data is shipped: ${data[*]}; its dictionary is compiled with"
  echo "espeak-ng's list of Russian stresses (dictsource/extra/ru_listx of Debian's source"
  echo "package espeak-ng version $ng_version, GPL-3.0-or-later) and a list of the game's"
  echo "own words and their stress (ru_extra)."
} >"$prefix/share/espeak-licence/SOURCE.txt"

echo "$stamp" >"$prefix/.stamp"
rm -rf "$prefix_final"
mv "$prefix" "$prefix_final"
cd /
rm -rf "$work"
echo "eSpeak for Windows built into $prefix_final in $(( $(date +%s) - started )) s" \
     "($(du -sh "$prefix_final" | cut -f1))."
