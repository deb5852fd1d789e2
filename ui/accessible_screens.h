// accessible_screens.h: how screen readers see the window: each screen named by its first line,
// its elements in reading order, the pictures as images, and nothing that cannot be seen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

// Makes screen readers see the window's frames (the window itself, its screens and the help,
// the interlude panels and the inner frames) through interfaces of the dialogue's own: the
// children are the elements a player can see, top to bottom and, on one line, left to right;
// a hidden frame, whatever a frame above it covers whole, and the light on a button the host
// names (TButtonLight) are left out. A screen or panel
// is named by its first line of text; a picture is an image named by its description. The
// widgets, their order of creation and the tab order stay as they are. Call before any widget
// of the window is asked for its interface; calling again does nothing.
void InstallScreenAccessibility();

// The children of `frame` that can be seen, in reading order (see above).
QList<QWidget*> ReadingOrder(const QWidget* frame);
