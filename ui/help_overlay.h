// help_overlay.h: the help text that F1 shows over every screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole help text, 63 lines joined by '\n', UTF-8.
const char* HelpText();
