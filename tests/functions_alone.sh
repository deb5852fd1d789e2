#!/bin/bash
# functions_alone.sh: runs every test function of a QTest program on its own, so that no test
# passes only because another one ran before it. A function that fails or skips alone fails this.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: functions_alone.sh QTEST_PROGRAM
set -u
program=$1
functions=$("$program" -functions 2>/dev/null) || { echo "alone: $program -functions failed"; exit 1; }
[ -n "$functions" ] || { echo "alone: $program lists no test functions"; exit 1; }
failed=0
count=0
for function in $functions; do
  function=${function%"()"}
  count=$((count + 1))
  if ! output=$("$program" "$function" 2>&1); then
    echo "alone: $function FAILED"; echo "$output"; failed=1
  elif grep -q '^SKIP ' <<<"$output"; then
    echo "alone: $function SKIPPED when run alone"; echo "$output"; failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "alone: all $count functions of $(basename "$program") pass on their own"
exit "$failed"
