// settings.h: the program's one settings file, where the session says (SettingsFile()).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QSettings;

// The INI file SettingsFile() names (desktop/session.h). Works before the application object
// exists. A missing file reads as empty, and so does every setting when the account has no
// home for the file; a damaged one reads as far as QSettings can parse it, and a value that
// cannot be used stands for its default at the place that reads it.
QString SettingsFilePath();
std::unique_ptr<QSettings> OpenSettings();
