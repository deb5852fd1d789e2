// kubyrka_application.cpp: the application object, the one place where errors are shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kubyrka_application.h"

#include <QDir>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <algorithm>
#include <exception>

#include "ui/error_box.h"
#include "ui/palette.h"

namespace {

// The square icon's files by their side ("kubyrka_48.png" is 48 x 48) up to 128, listed when the
// icon is first asked for and each read when a size first asks for it. QIcon::addFile would look
// for icon engine plugins first, and a window's start should not wait for that.
class TSquareIconEngine : public QIconEngine {
public:
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int side : Files().keys()) sizes << QSize(side, side);
    return sizes;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }
  // The smallest file at least as large, scaled down to `size`; the largest when none is.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const QMap<int, QString>& files = Files();
    if (files.isEmpty() || size.isEmpty()) return {};
    const int wanted = std::max(size.width(), size.height());
    auto file = files.lowerBound(wanted);
    if (file == files.end()) --file;
    QPixmap& loaded = FLoaded[file.key()];
    if (loaded.isNull()) loaded.load(file.value());
    if (loaded.size() == size) return loaded;
    return loaded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QIconEngine* clone() const override { return new TSquareIconEngine(*this); }
  QString key() const override { return QStringLiteral("TSquareIconEngine"); }

private:
  const QMap<int, QString>& Files() {
    if (!FListed) {
      FListed = true;
      const QDir folder(QStringLiteral(":/icon"));
      for (const QString& file :
           folder.entryList({QStringLiteral("kubyrka_*.png")}, QDir::Files)) {
        const int side =
            file.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        // X sends a window's icon at every size it has when the window is made; docks and
        // launchers draw larger icons from the desktop entry's icon theme, so 128 is the top.
        if (side > 0 && side <= 128) FFiles.insert(side, folder.filePath(file));
      }
    }
    return FFiles;
  }

  bool FListed = false;
  QMap<int, QString> FFiles;
  QMap<int, QPixmap> FLoaded;
};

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

QIcon SquareIcon() { return QIcon(new TSquareIconEngine); }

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
