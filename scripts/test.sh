#!/usr/bin/env bash
# test.sh: set up, build and run every test: the whole suite, the engine's tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the store and text fuzzers for a minute, and the
# Windows build under wine (scripts/windows/test.sh).
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test

echo "== all tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

echo "== engine tests under ASan + UBSan"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DKUBYRKA_ENGINE_ONLY=ON -DKUBYRKA_SANITIZE=ON \
  -DKUBYRKA_FUZZ=ON -DKUBYRKA_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest --output-on-failure -j"$(nproc)")

# The minute is shared: half for the store's bytes, half for the texts an import reads.
fuzz_seconds=$(( (${KUBYRKA_FUZZ_SECONDS:-60} + 1) / 2 ))
echo "== store fuzzer, ${fuzz_seconds} s"
mkdir -p build-sanitize/fuzz-corpus
build-sanitize/fuzz/fuzz_store -max_total_time="${fuzz_seconds}" -max_len=100000 \
  -print_final_stats=1 build-sanitize/fuzz-corpus fuzz/seeds
echo "== text form fuzzer, ${fuzz_seconds} s"
mkdir -p build-sanitize/fuzz-text-corpus
build-sanitize/fuzz/fuzz_text_form -max_total_time="${fuzz_seconds}" -max_len=100000 \
  -print_final_stats=1 build-sanitize/fuzz-text-corpus fuzz/text_seeds

echo "== Windows: cross build, engine tests and the installer under wine"
scripts/windows/test.sh

echo "All tests passed."
