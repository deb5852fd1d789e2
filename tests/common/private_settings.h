// private_settings.h: a settings file of the test's own, never the user's.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// For as long as it lives, the settings file (SettingsFile(), desktop/session.h) is in a new
// empty folder: XDG_CONFIG_HOME points there, or APPDATA on Windows (where the data folder
// follows). Gone, it puts the variable back and removes the folder. Every QTest program has
// one for its whole run (kubyrka_qtest links it in); a test that writes settings of its own
// makes another, for one case.
class TPrivateSettings {
public:
  TPrivateSettings();
  ~TPrivateSettings();
  TPrivateSettings(const TPrivateSettings&) = delete;
  TPrivateSettings& operator=(const TPrivateSettings&) = delete;

  QString Folder() const { return FFolder.path(); }
  // The settings file, which the program reads and writes.
  static QString File();
  // Writes `text` as the whole settings file; false when it cannot be written.
  static bool Write(const QByteArray& text);

private:
  QTemporaryDir FFolder;
  bool FWasSet;
  QByteArray FPrevious;
};
