// accessible_screens.h: how screen readers see the window: each screen named by its first line,
// its elements in reading order, the pictures as images, and nothing that cannot be seen.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <span>

class QWidget;

// Makes screen readers see the window's frames (the window itself, its screens and the help,
// the interlude panels and the inner frames) through interfaces of the dialogue's own: the
// children are the elements a player can see, top to bottom and, on one line, left to right;
// a hidden frame, whatever a frame above it covers whole, and the light on a button the host
// names (TButtonLight) are left out; the controls of one line come in their tab order. A screen,
// a panel or an inner frame is named by everything it says, sentence by sentence, the game's
// words included: a screen reader reads the whole screen when the focus comes into it (and,
// finding every label in that name, none of them again); a screen covered by an interlude keeps
// its own name. A picture is an image named by its description. The widgets, their order of
// creation and the tab order stay as they are. Call before any widget
// of the window is asked for its interface; calling again does nothing.
void InstallScreenAccessibility();

// The children of `frame` that can be seen, in reading order (see above); with `coveredToo`, also
// those a frame above them covers.
QList<QWidget*> ReadingOrder(const QWidget* frame, bool coveredToo = false);

// One line of text as a screen reader is told it; `Game` marks the game's own texts.
struct TShownLine {
  QString Text;
  bool Game = false;
};

// Lines of text as one, as they are read: a line that ends without a mark is followed by a
// comma around a game's text, by a full stop before a line that begins with a capital.
QString JoinedLines(std::span<const TShownLine> lines);
