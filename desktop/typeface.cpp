// typeface.cpp: the game's typeface, Tahoma, for a window of the Словарик.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/typeface.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include "desktop/session.h"

bool UseGameTypeface() {
  const QString family = QStringLiteral("Tahoma");
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive) &&
      QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) < 0) {
    return false;
  }
  QFont font = QApplication::font();
  font.setFamily(family);
  // As in the game: where unsmoothed text loses strokes (Windows draws Tahoma's embedded bitmaps,
  // and bold «ы» loses a stroke), it is smoothed. Here, for every window of the Словарик and its
  // review alike.
  if (NeedsSmoothedText()) font.setStyleStrategy(QFont::PreferAntialias);
  QApplication::setFont(font);
  return QFontInfo(QApplication::font()).family().compare(family, Qt::CaseInsensitive) == 0;
}
