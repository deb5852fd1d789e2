// fonts.h: the Tahoma faces of the dialogue, their Windows line metrics and the system colours.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include "ui/element_table.h"
#include "ui/emboldened_text.h"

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

// How far bold text grows to the right, in the window's pixels: the weight that bold had at
// scale 1 when it was drawn twice, one pixel apart (the stem of «Т» at 24 px: 3.68 px), kept at
// every scale.
inline constexpr double BoldGrowth = 1.3;

// DrawEmboldened of emboldened_text.h at the dialogue's BoldGrowth, and DrawTextLine the same
// for text no widget has drawn.
void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn);
void DrawTextLine(QPainter& painter, QPoint baseline, const QString& text);

// The system colours of the dialogue, from the fixed palette (palette.h), not the desktop's.
QColor ButtonFaceColour();  // backgrounds of the window, screens, frames and labels
QColor WindowTextColour();
QColor TextColour(TTextColour colour);
