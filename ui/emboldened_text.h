// emboldened_text.h: bold text drawn from the regular face where the bold face is not bold, for
// the game's screens and the Словарик's rows alike.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

// Whether bold text in `font` has to be emboldened to look bold: true when the bold face, drawn
// as the window draws it, comes out little heavier than the regular one (Wine's Tahoma Bold has
// the widths of a bold face but regular outlines), false for a face that is really bold or a
// regular font. Measured once for each font and size.
bool OverstrikesBold(const QFont& font);

// Draws one line of `text` with its baseline starting at `baseline`, emboldened where the font
// needs it (OverstrikesBold): the glyphs grow by `growth` pixels to the right, in fractions of
// a device pixel, and (`growUp`) by EmboldeningPixels whole device pixels upwards, so that
// horizontal strokes stay on the pixel grid; their advances are unchanged. The growth is a
// union of the glyphs' shifted coverage, taken once, so smoothed edges do not darken with the
// number of copies.
// With `originDrawn`, the plain text has been drawn at `baseline` already (by a Qt widget) and
// only what the emboldening adds is drawn over it.
// Unless `originDrawn`, each word stands where the bold face puts it, in the letters of the
// regular face spread evenly over its bold width (SpreadRegular):
// the bold file that needs emboldening has the regular outlines, each at the left of a cell
// widened for a bold letter by as little as 58 and as much as 352 of its 2048 units, so its own
// layout leaves a gap after «ы» that reads as a space.
// `growth` is in logical pixels; without `growUp` the glyphs grow to the right alone, as small
// text needs to keep its counters open.
void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn,
                    double growth, bool growUp);
// The regular face of `bold` with the same spacing after every character that makes `word` as
// wide as in `bold`.
QFont SpreadRegular(const QFont& bold, const QString& word);
// One logical pixel in whole device pixels, at least one: how far bold text grows upwards.
int EmboldeningPixels(const QPainter& painter);

// The coverage `mask` (Format_Alpha8) grown by `right` device pixels to the right, fractions by
// linear interpolation, and by `up` whole device pixels upwards: at each pixel the largest
// coverage of the shifted copies. A stem at least one pixel wide grows by exactly `right` in ink.
QImage GrownCoverage(const QImage& mask, double right, int up);
