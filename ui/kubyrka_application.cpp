// kubyrka_application.cpp: the application object: one look and one language on every desktop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kubyrka_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "assets/square_icon.h"
#include "ui/palette.h"

namespace {

bool InstallQtTranslation(QCoreApplication& application) {
  // The program is Russian only, so Qt's texts are Russian whatever the locale says.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace

// X sends a window's icon at every size it has when the window is made; docks and launchers draw
// larger icons from the desktop entry's icon theme, so 128 is the top.
QIcon SquareIcon() {
  return SquareIconFromFiles(QStringLiteral(":/icon"), QStringLiteral("kubyrka_"), 128);
}

bool SetUpApplication(QApplication& application) {
  // The class of every window (WM_CLASS), which the desktop entry's StartupWMClass names.
  QCoreApplication::setApplicationName(QStringLiteral("kubyrka"));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryId));
  // The style first: setting a style puts the palette back to the style's own.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setPalette(KubyrkaPalette());
  QApplication::setWindowIcon(SquareIcon());
  return InstallQtTranslation(application);
}

TKubyrkaApplication::TKubyrkaApplication(int& argc, char** argv)
    : QApplication(argc, argv), FQtTranslated(SetUpApplication(*this)) {}
