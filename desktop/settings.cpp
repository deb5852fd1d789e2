// settings.cpp: opens the program's settings file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/settings.h"

#include <QSettings>

#include "desktop/session.h"

QString SettingsFilePath() { return QString::fromStdString(SettingsFile()); }

std::unique_ptr<QSettings> OpenSettings() {
  // Read through the session's answer rather than QStandardPaths, which wants the application
  // object: the window's scale is read before it exists.
  return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}
