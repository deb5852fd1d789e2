// palette.h: the one fixed light palette of the whole program, whatever the desktop's theme says.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The texts' colours (navy, green, maroon) were chosen for a light grey button face, so every
// window of the program (the main window, the error box, the text boxes' context menus) takes
// this palette instead of the desktop's: a dark theme would leave them unreadable. Every role of
// every colour group is set, so nothing of the desktop's palette shows through.
const QPalette& KubyrkaPalette();

// The button face: the background of the window, the screens, the frames and the labels, and
// the colour into which every picture fades at its edges (assets/src/kubyrka.py, BG).
inline constexpr QColor ButtonFace{0xEF, 0xEF, 0xEF};

// Gives `widget` the fixed palette; for windows of their own (a menu, a message box), which do
// not inherit their parent's palette.
void PinPalette(QWidget* widget);
