// help_overlay.h: the help text that F1 shows over every screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help text itself, 63 lines joined by '\n', UTF-8.
const char* HelpText();
// The keys of the host's voice, F2 and F4, told after the help text, a few lines of their own.
const char* HelpKeysText();
// What the help view shows: the help text, an empty line, then the keys.
const char* HelpViewText();
