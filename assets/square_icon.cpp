// square_icon.cpp: a program's square icon from the files drawn for each of its sizes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/square_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>

#include <algorithm>

namespace {

// The files by their side, listed when the icon is first asked for and each read when a size
// first asks for it. QIcon::addFile would look for icon engine plugins first, and a window's start
// should not wait for that.
//
// A window manager gets the icon in device pixels: Qt's X plugin asks for every listed size at the
// application's device pixel ratio (16 became 28 at 1.75, resampled from the 32), so a request
// that is a listed size times the ratio gets the file of that size itself, and Qt marks it as
// drawn at ratio 1.
class TSquareIconEngine : public QIconEngine {
public:
  TSquareIconEngine(QString folder, QString prefix, int largest)
      : FFolder(std::move(folder)), FPrefix(std::move(prefix)), FLargest(largest) {}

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
      const QDir folder(FFolder);
      const QStringList pattern{FPrefix + QStringLiteral("*.png")};
      for (const QString& file : folder.entryList(pattern, QDir::Files)) {
        bool number = false;
        const int side = file.mid(FPrefix.size()).chopped(4).toInt(&number);
        if (number && side > 0 && side <= FLargest) FFiles.insert(side, folder.filePath(file));
      }
    }
    return FFiles;
  }

  QString FFolder, FPrefix;
  int FLargest;
  bool FListed = false;
  QMap<int, QString> FFiles;
  QMap<int, QPixmap> FLoaded;
};

}  // namespace

QIcon SquareIconFromFiles(const QString& folder, const QString& prefix, int largest) {
  return QIcon(new TSquareIconEngine(folder, prefix, largest));
}
