// window_factor.h: the window's own factor of Qt's scale, changed while the program runs.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sets the factor Qt multiplies into every screen's own scale, as QT_SCALE_FACTOR does at start:
// every window made afterwards is drawn at it. Qt gives no public way to do this once it runs,
// and a window that exists already keeps its old size until it is made anew (QWidget::destroy,
// then show).
void SetWindowFactor(double factor);
