#!/bin/bash
# with_xvfb.sh: runs one command in an X server of its own (tests/common/xvfb.sh), with a private
# HOME and XDG folders, and stops the server after it.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: with_xvfb.sh SIZE COMMAND [ARGUMENT...]   (SIZE e.g. 1024x768)
set -u
here="$(dirname "$(readlink -f "$0")")"
. "$here/xvfb.sh" || exit 1
. "$here/private_session.sh" || exit 1
size=$1
shift
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start "$size" "$work" || { echo "with_xvfb: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
private_session "$work" || exit 1
"$@"
