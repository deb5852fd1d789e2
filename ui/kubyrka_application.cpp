// kubyrka_application.cpp: the application object, the one place where errors are shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kubyrka_application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <exception>

#include "ui/error_box.h"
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

QIcon SquareIcon() {
  QIcon icon;
  const QDir folder(QStringLiteral(":/icon"));
  for (const QString& file : folder.entryList({QStringLiteral("kubyrka_*.png")}, QDir::Files))
    icon.addFile(folder.filePath(file));
  return icon;
}

bool SetUpApplication(QApplication& application) {
  // The class of every window (WM_CLASS), which the desktop entry's StartupWMClass names.
  QCoreApplication::setApplicationName(QStringLiteral("kubyrka"));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(KDesktopEntryId));
  // The style first: setting a style puts the palette back to the style's own.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setPalette(KubyrkaPalette());
  QApplication::setWindowIcon(SquareIcon());
  return InstallQtTranslation(application);
}

TKubyrkaApplication::TKubyrkaApplication(int& argc, char** argv)
    : QApplication(argc, argv), FQtTranslated(SetUpApplication(*this)) {}

bool TKubyrkaApplication::notify(QObject* receiver, QEvent* event) {
  QString text;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    text = QString::fromUtf8(error.what());
  } catch (...) {
    text = QStringLiteral("Unknown error.");
  }
  // The box runs its own event loop: show it only after the handler's frames are gone.
  ShowErrorBox(text, activeWindow());
  return false;
}
