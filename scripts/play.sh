#!/usr/bin/env bash
# play.sh: set up, build and start Кубырка. It keeps what it learns in Voprosy.vpr in the
# folder it is started from.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
here=$(pwd)
"$(dirname "$0")/setup.sh" play
program="$(cd "$(dirname "$0")/.." && pwd)/build/app/kubyrka"
cd "$here"
exec "$program"
