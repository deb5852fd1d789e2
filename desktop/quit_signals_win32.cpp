// quit_signals_win32.cpp: Windows sends no quit signals to a windowed program; it closes the
// window itself.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/quit_signals.h"

void EndOnQuitSignals() {}

void CloseOnQuitSignals(QWidget& /*window*/) {}

bool QuitSignalled() { return false; }
