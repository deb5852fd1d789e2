// window_factor.cpp: the window's own factor of Qt's scale, changed while the program runs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_factor.h"

#include <QtGui/private/qhighdpiscaling_p.h>

void SetWindowFactor(double factor) { QHighDpiScaling::setGlobalFactor(factor); }
