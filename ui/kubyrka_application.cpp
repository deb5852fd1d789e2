// kubyrka_application.cpp: the application object: one look and one language on every desktop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kubyrka_application.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <algorithm>

#include "ui/palette.h"

namespace {

// The square icon's files by their side ("kubyrka_48.png" is 48 x 48) up to 128, listed when the
// icon is first asked for and each read when a size first asks for it. QIcon::addFile would look
// for icon engine plugins first, and a window's start should not wait for that.
//
// Every file is drawn for its own pixel size (those up to 32 are a simpler drawing of their own),
// so each is handed out at that size whatever the window's scale. A window manager gets the icon
// in device pixels: Qt's X plugin asks for every listed size at the application's device pixel
// ratio (16 became 28 at 1.75, resampled from the 32), so a request that is a listed size times
// the ratio gets the file of that size itself, and Qt marks it as drawn at ratio 1.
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
    if (loaded.isNull()) {
      // Qt's own PNG reader: left to find the format, QImageReader would first load every
      // image plugin there is (Qt Svg among them) to ask each whether it reads PNG.
      QImageReader reader(file.value(), "png");
      reader.setAutoDetectImageFormat(false);
      loaded = QPixmap::fromImage(reader.read());
    }
    if (loaded.size() == size) return loaded;
    return loaded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    if (scale > 1) {
      const QSize listed = (QSizeF(size) / scale).toSize();
      if (listed.width() == listed.height() && Files().contains(listed.width()))
        return pixmap(listed, mode, state);
    }
    return pixmap(size, mode, state);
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
