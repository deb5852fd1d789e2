// screens.h: the fixed content of the window: the 19 dialogue screens and the help overlay.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "ui/element_table.h"

// The window's children in order of creation: the 19 screens (frames at 8, 8, 464 x 373, each
// with its content as Children), then GrBx_Help. The interlude panels are not among them: the
// main window adds them to GrBx_egik after its own elements (see interludes.h).
std::span<const TElementRow> WindowRows();
