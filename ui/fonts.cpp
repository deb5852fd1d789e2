// fonts.cpp: loads Tahoma, builds the dialogue's fonts, reads their Windows line metrics.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>

#include "ui/palette.h"

namespace {

const QString TahomaFamily = QStringLiteral("Tahoma");

struct TWinMetrics {
  int Ascent = 0;
  int Descent = 0;
};

quint16 ReadU16(const QByteArray& table, int offset) {
  return qFromBigEndian<quint16>(table.constData() + offset);
}

TWinMetrics ComputeWinMetrics(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  // usWinAscent and usWinDescent sit at bytes 74 and 76 of OS/2, unitsPerEm at byte 18 of head.
  if (raw.isValid() && os2.size() >= 78 && head.size() >= 20) {
    const int unitsPerEm = ReadU16(head, 18);
    if (unitsPerEm > 0) {
      const double px = raw.pixelSize();
      return {static_cast<int>(std::lround(ReadU16(os2, 74) * px / unitsPerEm)),
              static_cast<int>(std::lround(ReadU16(os2, 76) * px / unitsPerEm))};
    }
  }
  const QFontMetrics metrics(font);
  return {metrics.ascent(), metrics.descent()};
}

const TWinMetrics& WinMetrics(const QFont& font) {
  static QHash<QString, TWinMetrics> cache;
  const QString key = font.key();
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) found = cache.insert(key, ComputeWinMetrics(font));
  return *found;
}

// The width of the stem of "l", which a real bold face draws thicker than its regular one. The
// face is taken at a size the window has loaded already, and only then made large: loading a
// font of a new size asks fontconfig again, at the start of every game.
qreal StemWidth(const QFont& font) {
  QRawFont raw = QRawFont::fromFont(font);
  raw.setPixelSize(100);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("l"));
  return glyphs.isEmpty() ? 0 : raw.boundingRect(glyphs.first()).width();
}

}  // namespace

bool InitFonts() {
  if (QFontDatabase::families().contains(TahomaFamily, Qt::CaseInsensitive)) return true;
  bool loaded = false;
  for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0) loaded = true;
  }
  return loaded && QFontDatabase::families().contains(TahomaFamily, Qt::CaseInsensitive);
}

namespace {
bool SmoothedText = false;
}  // namespace

void SetSmoothedText(bool smoothed) { SmoothedText = smoothed; }

QFont KubyrkaFont(int px, bool bold) {
  QFont font(TahomaFamily);
  font.setPixelSize(px);
  font.setBold(bold);
  if (SmoothedText) {
    font.setStyleStrategy(QFont::PreferAntialias);
    // Windows' full hinting rounds every letter's advance to whole pixels, which makes a line
    // of Tahoma 2 to 6 % wider than the layout's; hinted only vertically, as FreeType hints it
    // on Linux, the letters keep their natural advances and the texts the layout's widths.
    font.setHintingPreference(QFont::PreferVerticalHinting);
  }
  return font;
}

int WindowsAscent(const QFont& font) { return WinMetrics(font).Ascent; }

int WindowsLineHeight(const QFont& font) {
  const TWinMetrics& metrics = WinMetrics(font);
  return metrics.Ascent + metrics.Descent;
}

bool OverstrikesBold(const QFont& font) {
  if (!font.bold()) return false;
  static QHash<QString, bool> cache;
  const QString key = font.family();
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    // The bold text being drawn has its size loaded; the regular face is the window's own.
    QFont regular(font);
    regular.setBold(false);
    regular.setPixelSize(WindowFontPx);
    found = cache.insert(key, StemWidth(font) <= StemWidth(regular) + 1);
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

void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn) {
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
  const double right = BoldGrowth * scale;
  const int up = EmboldeningPixels(painter);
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

void DrawTextLine(QPainter& painter, QPoint baseline, const QString& text) {
  DrawEmboldened(painter, baseline, text, false);
}

QColor ButtonFaceColour() { return KubyrkaPalette().color(QPalette::Window); }


QColor WindowTextColour() { return KubyrkaPalette().color(QPalette::WindowText); }

QColor TextColour(TTextColour colour) {
  switch (colour) {
    case TTextColour::Navy: return QColor(0, 0, 128);
    case TTextColour::Green: return QColor(0, 128, 0);
    case TTextColour::Maroon: return QColor(128, 0, 0);
    case TTextColour::WindowText: break;
  }
  return WindowTextColour();
}
