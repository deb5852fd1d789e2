// typeface.cpp: the game's typeface, Tahoma, for a window of the Словарик.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/typeface.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

bool UseGameTypeface() {
  const QString family = QStringLiteral("Tahoma");
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive) &&
      QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) < 0) {
    return false;
  }
  QFont font = QApplication::font();
  font.setFamily(family);
  QApplication::setFont(font);
  return QFontInfo(QApplication::font()).family().compare(family, Qt::CaseInsensitive) == 0;
}
