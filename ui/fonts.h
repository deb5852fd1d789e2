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

// How far bold text grows to the right, in the window's pixels: the weight that bold had at
// scale 1 when it was drawn twice, one pixel apart (the stem of «Т» at 24 px: 3.68 px), kept at
// every scale.
inline constexpr double BoldGrowth = 1.3;

// Draws one line of `text` with its baseline starting at `baseline`, emboldened where the font
// needs it (OverstrikesBold): the glyphs grow by BoldGrowth pixels to the right, in fractions of
// a device pixel, and by EmboldeningPixels whole device pixels upwards, so that horizontal strokes
// stay on the pixel grid; their advances are unchanged. The growth is a union of the glyphs'
// shifted coverage, taken once, so smoothed edges do not darken with the number of copies.
// With `originDrawn`, the plain text has been drawn at `baseline` already (by a Qt widget) and
// only what the emboldening adds is drawn over it.
// Unless `originDrawn`, each word stands where the bold face puts it, in the letters of the
// regular face spread evenly over its bold width (SpreadRegular):
// the bold file that needs emboldening has the regular outlines, each at the left of a cell
// widened for a bold letter by as little as 58 and as much as 352 of its 2048 units, so its own
// layout leaves a gap after «ы» that reads as a space.
void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn);
// The regular face of `bold` with the same spacing after every character that makes `word` as
// wide as in `bold`.
QFont SpreadRegular(const QFont& bold, const QString& word);
void DrawTextLine(QPainter& painter, QPoint baseline, const QString& text);
// One logical pixel in whole device pixels, at least one: how far bold text grows upwards.
int EmboldeningPixels(const QPainter& painter);

// The coverage `mask` (Format_Alpha8) grown by `right` device pixels to the right, fractions by
// linear interpolation, and by `up` whole device pixels upwards: at each pixel the largest
// coverage of the shifted copies. A stem at least one pixel wide grows by exactly `right` in ink.
QImage GrownCoverage(const QImage& mask, double right, int up);

// The system colours of the dialogue, from the fixed palette (palette.h), not the desktop's.
QColor ButtonFaceColour();  // backgrounds of the window, screens, frames and labels
QColor WindowTextColour();
QColor TextColour(TTextColour colour);
