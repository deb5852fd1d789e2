// quit_signals.h: the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) close its window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// From now on, each of those signals closes `window` in the event loop's own time, as its close
// button does, and then ends the event loop; one that the program inherited ignored stays
// ignored. Where the platform has no such signals (Windows), nothing happens. Call it once,
// after the application object is made.
void CloseOnQuitSignals(QWidget& window);
