// settings.cpp: opens the program's settings file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/settings.h"

#include <QDir>
#include <QSettings>

QString SettingsFilePath() {
  // Read by hand rather than through QStandardPaths, which wants the application object; the
  // window's scale is read before it exists.
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config))
    config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/kubyrka/kubyrka.conf");
}

std::unique_ptr<QSettings> OpenSettings() {
  return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}
