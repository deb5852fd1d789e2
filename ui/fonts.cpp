// fonts.cpp: loads Tahoma, builds the dialogue's fonts, reads their Windows line metrics.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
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

void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn) {
  if (!OverstrikesBold(painter.font())) {
    if (!originDrawn) painter.drawText(baseline, text);
    return;
  }
  // The outline grows right and up by whole device pixels, as FreeType emboldens a glyph: the
  // text is drawn at every offset of a square of that many pixels, so upright and horizontal
  // strokes thicken alike, the baseline and the left edge stay, and the advances do not change.
  const qreal scale = std::abs(painter.deviceTransform().m11());
  const int strength = EmboldeningPixels(painter);
  for (int up = 0; up <= strength; ++up) {
    for (int right = 0; right <= strength; ++right) {
      if (originDrawn && up == 0 && right == 0) continue;
      painter.drawText(baseline + QPointF(right / scale, -up / scale), text);
    }
  }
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
