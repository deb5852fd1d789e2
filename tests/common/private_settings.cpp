// private_settings.cpp: a settings file of the test's own, for each QTest program's whole run.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/private_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "desktop/session.h"

namespace {

#ifdef _WIN32
constexpr char Variable[] = "APPDATA";
#else
constexpr char Variable[] = "XDG_CONFIG_HOME";
#endif

// Made before main() runs: a test never reads the settings of the account it runs in, which
// could scale the window or silence the voice.
const TPrivateSettings ProgramSettings;

}  // namespace

TPrivateSettings::TPrivateSettings()
    : FWasSet(qEnvironmentVariableIsSet(Variable)), FPrevious(qgetenv(Variable)) {
  if (!FFolder.isValid()) qFatal("no temporary folder for the test's settings");
  qputenv(Variable, QFile::encodeName(FFolder.path()));
}

TPrivateSettings::~TPrivateSettings() {
  if (FWasSet) {
    qputenv(Variable, FPrevious);
  } else {
    qunsetenv(Variable);
  }
}

QString TPrivateSettings::File() { return QString::fromStdString(SettingsFile()); }

bool TPrivateSettings::Write(const QByteArray& text) {
  QFile file(File());
  return QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly) &&
         file.write(text) == text.size();
}
