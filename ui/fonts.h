// fonts.h: the Tahoma faces of the dialogue, their Windows line metrics and the system colours.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include "ui/element_table.h"

// Makes Tahoma available to the application: where the system has no Tahoma, loads the faces of
// fonts-wine (/usr/share/wine/fonts/tahoma.ttf and tahomabd.ttf). Call once after the
// QApplication exists and before the first widget is built. Returns whether Tahoma is available.
bool InitFonts();

// Tahoma with a character height of `px` pixels (internal leading excluded, Qt's pixel size).
QFont KubyrkaFont(int px, bool bold);

// Whether KubyrkaFont asks for smoothed text. Windows draws text that it does not smooth from a
// font's embedded bitmaps where it has them (Wine's Tahoma has them at 8 to 16 px), while Qt
// sizes each glyph's image by its outline: such glyphs came out cut ("НЕ I" for "Н Е Т").
// Smoothed text is drawn from the outlines, as Windows draws it with ClearType on. Set once at
// start-up, from the session (NeedsSmoothedText), before the first widget is built. Smoothed
// text is also hinted only vertically, so that its widths are those of the layout.
void SetSmoothedText(bool smoothed);

// The Windows metrics of `font`: usWinAscent and usWinDescent of its OS/2 table, each scaled to
// the pixel size and rounded. A line of text takes WindowsLineHeight pixels and its baseline
// lies WindowsAscent pixels below the line's top; Qt's own ascent and line height are smaller
// for Tahoma, which asks for its typographic metrics. Falls back to Qt's metrics for a font
// without an OS/2 table.
int WindowsAscent(const QFont& font);
int WindowsLineHeight(const QFont& font);

// Whether bold text in `font` has to be drawn twice, one pixel apart, to look bold: true when
// the bold face has the strokes of the regular one (Wine's Tahoma Bold has the widths of a bold
// face but regular outlines), false for a face that is really bold or a regular font.
bool OverstrikesBold(const QFont& font);

// Draws one line of `text` with its baseline starting at `baseline`, emboldened where the font
// needs it (OverstrikesBold): the glyphs grow by EmboldeningPixels device pixels to the right and
// upwards, their advances unchanged. With `originDrawn`, the plain text has been drawn at
// `baseline` already (by a Qt widget) and only the emboldening is added.
void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn);
void DrawTextLine(QPainter& painter, QPoint baseline, const QString& text);
// One logical pixel in whole device pixels, at least one: how far bold text is emboldened.
int EmboldeningPixels(const QPainter& painter);

// The system colours of the dialogue, from the fixed palette (palette.h), not the desktop's.
QColor ButtonFaceColour();  // backgrounds of the window, screens, frames and labels
QColor WindowTextColour();
QColor TextColour(TTextColour colour);
