#!/usr/bin/env bash
# test.sh: set up, build and run every test, in stages: the whole suite, the engine's tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, a game with the voice under
# ThreadSanitizer, the store and text fuzzers for a minute, the Debian package built twice to the
# same bytes and checked by lintian (scripts/debian/reproducible.sh), and the Windows build under
# wine (scripts/windows/test.sh).
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: scripts/test.sh [--no-windows]
#   --no-windows (or KUBYRKA_NO_WINDOWS=1) skips the Windows stage, for a quicker run while working
#   on Linux; CI runs all of them.
set -euo pipefail
cd "$(dirname "$0")/.."

windows=true
[ "${KUBYRKA_NO_WINDOWS:-0}" = 1 ] && windows=false
for arg in "$@"; do
  case $arg in
    --no-windows) windows=false ;;
    *) echo "test.sh: unknown option $arg (usage: scripts/test.sh [--no-windows])" >&2; exit 2 ;;
  esac
done

stage_started=$(date +%s)
stage() {
  local now
  now=$(date +%s)
  [ -z "${stage_name:-}" ] || echo "== $stage_name: $((now - stage_started)) s"
  stage_name=$1
  stage_started=$now
  [ -z "$1" ] || echo "== $1"
}

stage "set-up and build"
scripts/setup.sh test

stage "all tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

stage "engine tests under ASan + UBSan"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DKUBYRKA_ENGINE_ONLY=ON -DKUBYRKA_SANITIZE=ON \
  -DKUBYRKA_FUZZ=ON -DKUBYRKA_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest --output-on-failure -j"$(nproc)")

stage "the voice under ThreadSanitizer: a game, the speech service killed twice"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBYRKA_WERROR=ON \
  -DKUBYRKA_BUILD_TESTS=ON -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j"$(nproc)" --target kubyrka
(cd build-tsan && ctest --output-on-failure -R '^dialogue_voice_tsan_test$')

# The minute is shared: half for the store's bytes, half for the texts an import reads.
fuzz_seconds=$(( (${KUBYRKA_FUZZ_SECONDS:-60} + 1) / 2 ))
stage "store fuzzer, ${fuzz_seconds} s"
mkdir -p build-sanitize/fuzz-corpus
build-sanitize/fuzz/fuzz_store -max_total_time="${fuzz_seconds}" -max_len=100000 \
  -print_final_stats=1 build-sanitize/fuzz-corpus fuzz/seeds
stage "text form fuzzer, ${fuzz_seconds} s"
mkdir -p build-sanitize/fuzz-text-corpus
build-sanitize/fuzz/fuzz_text_form -max_total_time="${fuzz_seconds}" -max_len=100000 \
  -print_final_stats=1 build-sanitize/fuzz-text-corpus fuzz/text_seeds

stage "Debian package: two builds give the same bytes, lintian"
scripts/debian/reproducible.sh

if $windows; then
  stage "Windows: cross build, engine tests and the installer under wine"
  scripts/windows/test.sh
fi
stage ""

if $windows; then
  echo "All tests passed."
else
  echo "All tests passed, but for the Windows stage (--no-windows)."
fi
