// emboldened_text.cpp: bold text drawn from the regular face where the bold face is not bold.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/emboldened_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// How much ink `font` lays down for a few letters with upright stems, drawn as every text of
// the window is drawn: a face whose bold is made up by the font engine (Windows' simulation of
// bold under Wine widens an outline by a twentieth of its height) can have bold outlines and yet
// come out on the screen as thin as the regular face.
double Ink(const QFont& font) {
  const QString sample = QStringLiteral("пылтI1");
  const QFontMetrics metrics(font);
  // On white, as on a window: Qt draws text into an image of alpha alone without smoothing,
  // and Windows then takes a face's embedded bitmaps, which no smoothed text on screen uses.
  QImage image(metrics.horizontalAdvance(sample) + 8, metrics.height() + 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(4, 4 + metrics.ascent(), sample);
  painter.end();
  double ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(line[x]);
  }
  return ink / 255;
}

}  // namespace

bool OverstrikesBold(const QFont& font) {
  if (!font.bold()) return false;
  // By size: Wine's Tahoma Bold has bold bitmaps for small unsmoothed sizes and the regular
  // outlines for the rest.
  static QHash<QString, bool> cache;
  const QString key = font.key();
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    // A real bold face lays down half as much ink again as its regular one and more (DejaVu
    // Sans Bold 1.77 times, Liberation Sans Bold 1.58 at 11 px); Wine's Tahoma Bold, whose
    // outlines are the regular ones, 1.0, and its bold as Windows simulates it, drawn thin, 1.08.
    QFont regular(font);
    regular.setBold(false);
    found = cache.insert(key, Ink(font) < 1.25 * Ink(regular));
  }
  return *found;
}

int EmboldeningPixels(const QPainter& painter) {
  const qreal scale = std::abs(painter.deviceTransform().m11());
  return std::max(1, static_cast<int>(std::lround(scale)));
}

QImage GrownCoverage(const QImage& mask, double right, int up) {
  const int width = mask.width(), height = mask.height();
  QImage across(mask.size(), QImage::Format_Alpha8);
  across.fill(0);
  // Steps of at most one pixel, so that the copies of a stem overlap without a gap.
  const int steps = std::max(1, int(std::ceil(right - 1e-9)));
  for (int y = 0; y < height; ++y) {
    const uchar* from = mask.constScanLine(y);
    uchar* to = across.scanLine(y);
    for (int step = 0; step <= steps; ++step) {
      const double shift = right * step / steps;
      const int whole = int(std::floor(shift));
      const double part = shift - whole;
      for (int x = 0; x < width; ++x) {
        const int at = x - whole;
        const double here = at >= 0 && at < width ? from[at] : 0;
        const double left = at - 1 >= 0 && at - 1 < width ? from[at - 1] : 0;
        const int value = int(std::lround((1 - part) * here + part * left));
        if (value > to[x]) to[x] = uchar(value);
      }
    }
  }
  QImage grown(mask.size(), QImage::Format_Alpha8);
  for (int y = 0; y < height; ++y) {
    uchar* to = grown.scanLine(y);
    std::copy_n(across.constScanLine(y), width, to);
    for (int below = 1; below <= up && y + below < height; ++below) {
      const uchar* from = across.constScanLine(y + below);
      for (int x = 0; x < width; ++x) to[x] = std::max(to[x], from[x]);
    }
  }
  return grown;
}

QFont SpreadRegular(const QFont& bold, const QString& word) {
  QFont regular(bold);
  regular.setBold(false);
  if (word.isEmpty()) return regular;
  const qreal added =
      QFontMetricsF(bold).horizontalAdvance(word) - QFontMetricsF(regular).horizontalAdvance(word);
  regular.setLetterSpacing(QFont::AbsoluteSpacing, added / qreal(word.size()));
  return regular;
}

namespace {

// Draws `text` word by word: each word where the bold face puts it, in the regular face spread
// over the word's bold width, so that no word's place depends on the others in the line.
void DrawSpread(QPainter& painter, const QFont& bold, QPointF baseline, const QString& text) {
  const QFontMetricsF metrics(bold);
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(QLatin1Char(' '), start);
    if (end < 0) end = text.size();
    if (end > start) {
      const QString word = text.mid(start, end - start);
      painter.setFont(SpreadRegular(bold, word));
      painter.drawText(baseline + QPointF(metrics.horizontalAdvance(text.left(start)), 0), word);
    }
    start = end + 1;
  }
}

}  // namespace

void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn,
                    double growth, bool growUp) {
  if (!OverstrikesBold(painter.font())) {
    if (!originDrawn) painter.drawText(baseline, text);
    return;
  }
  if (text.isEmpty()) return;
  // Drawing the text once per offset would lay each smoothed edge over itself again and again,
  // darker with every copy: the weight would then depend on how many copies a scale rounds to.
  // The text is drawn once into a coverage mask on whole device pixels instead, at the same
  // fraction of a pixel as on the screen, grown there, and laid on in the pen's colour once.
  const QTransform device = painter.deviceTransform();
  const qreal scale = std::abs(device.m11());
  const double right = growth * scale;
  const int up = growUp ? EmboldeningPixels(painter) : 0;
  const int margin = 2 + int(std::ceil(scale));
  const QFontMetricsF metrics(painter.font());
  // A spread word's ink may reach to the end of its last letter's bold advance.
  const QRectF ink = metrics.boundingRect(text)
                         .united(QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), 1))
                         .translated(baseline);
  const QRect box = device.mapRect(ink).toAlignedRect().adjusted(
      -margin, -margin - up, margin + int(std::ceil(right)), margin);
  QImage mask(box.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter drawing(&mask);
    drawing.setTransform(device * QTransform::fromTranslate(-box.left(), -box.top()));
    drawing.setPen(Qt::black);
    if (originDrawn) {
      drawing.setFont(painter.font());
      drawing.drawText(baseline, text);
    } else {
      // The bold file's advances are those of thicker letters than its outlines: each letter
      // would stand at the left of its cell, and one whose cell is much wider than its outline
      // («ы», «ш») would leave a gap that reads as a space.
      DrawSpread(drawing, painter.font(), baseline, text);
    }
  }
  const QImage grown = GrownCoverage(mask, right, up);
  const QColor colour = painter.pen().color();
  QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < box.height(); ++y) {
    const uchar* plain = mask.constScanLine(y);
    const uchar* bold = grown.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < box.width(); ++x) {
      double cover = bold[x] / 255.0;
      // Over text drawn already, only what makes its coverage up to the grown one.
      if (originDrawn) cover = plain[x] >= 255 ? 0 : (bold[x] - plain[x]) / (255.0 - plain[x]);
      const double alpha = cover * colour.alphaF();
      to[x] = qRgba(int(std::lround(colour.red() * alpha)), int(std::lround(colour.green() * alpha)),
                    int(std::lround(colour.blue() * alpha)), int(std::lround(255 * alpha)));
    }
  }
  painter.save();
  painter.setWorldTransform(device.inverted() * painter.worldTransform());
  painter.drawImage(box.topLeft(), layer);
  painter.restore();
}
