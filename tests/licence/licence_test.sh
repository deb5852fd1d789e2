#!/usr/bin/env bash
# licence_test.sh: the sources are REUSE compliant, every text file carries its SPDX line in its
# header, and no file ends up under two licences because its header and .reuse/dep5 disagree.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: licence_test.sh <source folder>
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: the licence check needs the list of tracked files" >&2
  exit 77
fi
status=0
tag='SPDX-License''-Identifier: '  # split, so that reuse does not read this script's own lines as a tag

# reuse lints the tracked files alone, copied as they are now: an untracked scratch file in a
# working copy is nobody's licensing fault.
tracked=$(mktemp -d)
trap 'rm -rf "$tracked"' EXIT
git ls-files -z | while IFS= read -r -d '' f; do
  [ -e "$f" ] && printf '%s\0' "$f"
done | xargs -0 cp --parents -t "$tracked"

# The full texts, the copyright of every file, and the licences of files without headers.
(cd "$tracked" && reuse lint) || status=1

# .reuse/dep5 would license a text file that lacks its header too; the header is what travels
# with a copied file, so every text file must have its own.
while IFS= read -r -d '' f; do
  # Debian's changelog, copyright file and source format take no comment of their own.
  case $f in LICENSES/* | .reuse/* | debian/changelog | debian/copyright | debian/source/format) continue ;; esac
  [ -f "$f" ] || continue
  grep -Iq . "$f" || continue  # binary or empty: licensed by .reuse/dep5 alone
  if ! awk -v tag="$tag" 'index($0, tag) { found = 1; exit } NR >= 8 { exit } END { exit !found }' "$f"; then
    echo "no ${tag% } line in the header of $f" >&2
    status=1
  fi
done < <(git ls-files -z)

# A header licence that differs from the file's .reuse/dep5 stanza makes reuse combine both.
mixed=$(cd "$tracked" && reuse spdx | awk '
  /^FileName: / { name = substr($0, 11); delete seen; n = 0 }
  /^LicenseInfoInFile: / { if (!($2 in seen)) { seen[$2] = 1; n++ } if (n == 2) print name }')
if [ -n "$mixed" ]; then
  echo "header and .reuse/dep5 give different licences to:" >&2
  echo "$mixed" >&2
  status=1
fi

[ "$status" -eq 0 ] && echo "licensing: REUSE compliant, every header has its SPDX line"
exit "$status"
