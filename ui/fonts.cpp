// fonts.cpp: loads Tahoma, builds the dialogue's fonts, reads their Windows line metrics.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPalette>
#include <QRawFont>
#include <QtEndian>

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

void DrawEmboldened(QPainter& painter, QPointF baseline, const QString& text, bool originDrawn) {
  DrawEmboldened(painter, baseline, text, originDrawn, BoldGrowth, true);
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
