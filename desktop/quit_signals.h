// quit_signals.h: the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) close its window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// From now on, each of those signals ends the program as its close button does, in the event
// loop's own time, whatever is open: a box that is open closes, then the window given to
// CloseOnQuitSignals, and every event loop ends. One that the program inherited ignored stays
// ignored. Where the platform has no such signals (Windows), nothing happens. Call it once,
// right after the application object is made and before the first box.
void EndOnQuitSignals();
// The window a quit signal closes; before it is given, a signal closes the box that is open.
void CloseOnQuitSignals(QWidget& window);
// Whether a quit signal has come: a start that was showing a box goes no further.
bool QuitSignalled();
