// settings.h: the program's one settings file, ~/.config/kubyrka/kubyrka.conf.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QSettings;

// The INI file $XDG_CONFIG_HOME/kubyrka/kubyrka.conf ($HOME/.config when XDG_CONFIG_HOME is
// unset or not absolute). Works before the application object exists. A missing file reads as
// empty; a damaged one reads as far as QSettings can parse it, and a value that cannot be used
// stands for its default at the place that reads it.
QString SettingsFilePath();
std::unique_ptr<QSettings> OpenSettings();
