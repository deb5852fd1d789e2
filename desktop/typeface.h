// typeface.h: the game's typeface, Tahoma, for a window of the Словарик.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes Tahoma the application's font at the size the desktop gives its own, so that the
// Словарик reads like the game beside it. Windows has Tahoma; elsewhere the regular face of
// fonts-wine is loaded, and only that one: its bold file carries the regular outlines on the
// advances of bold letters (a gap after «ы»), so bold text is Qt's own emboldening of the regular
// face. Smoothed where the session asks for it (NeedsSmoothedText). Call once after the
// application object exists and before the first window is made.
// Returns whether Tahoma is the application's font.
bool UseGameTypeface();
