// window_icon_test.cpp: at the scale in QT_SCALE_FACTOR (the test runs at 1, 1.75, 2 and 3), the
// window's icon hands a window manager every hand-made size at its own pixel size, pixel for pixel,
// and the small icons' eyes read: a white highlight on a dark pupil.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include <cmath>

#include "ui/kubyrka_application.h"

namespace {

// Premultiplied, as a pixmap holds it, so that the file and what the icon hands out compare alike.
QImage File(int side) {
  return QImage(QStringLiteral(":/icon/kubyrka_%1.png").arg(side))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Light as the eye sees it (Rec. 709 weights), 0 to 255, of an opaque pixel.
double Luminance(QRgb pixel) {
  return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

// The small drawing's grid lines, 16 to the icon's side, as whole pixels of an icon `side` wide.
int Grid(double line, int side) { return int(std::floor(line * side / 16 + 0.5)); }

}  // namespace

class TWindowIconTest : public QObject {
  Q_OBJECT

private slots:
  // What Qt's X plugin does with a window's icon: each listed size, asked at the application's
  // device pixel ratio, becomes one image of _NET_WM_ICON in device pixels.
  void everyListedSizeReachesTheWindowManagerAsDrawn() {
    const QIcon icon = SquareIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128})
      QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    for (const QSize& size : sizes) {
      const QImage sent =
          icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(sent.size(), size);
      QVERIFY2(sent == File(size.width()),
               qPrintable(QStringLiteral("%1 px at ratio %2 is resampled")
                              .arg(size.width())
                              .arg(qApp->devicePixelRatio())));
    }
  }

  // The small drawing puts the highlight of the viewer's left eye on the grid square (5, 9) and
  // its pupil right below it, on (5, 10); the right eye is its mirror image. At 16 px both are
  // single pixels: (5, 9) and (10, 9) white, (5, 10) and (10, 10) ink blue.
  void theSmallIconsEyesShineOnDarkPupils_data() {
    QTest::addColumn<int>("side");
    for (const int side : {16, 22, 24, 32}) QTest::newRow(qPrintable(QString::number(side))) << side;
  }
  void theSmallIconsEyesShineOnDarkPupils() {
    QFETCH(int, side);
    const QImage icon = File(side);
    QCOMPARE(icon.size(), QSize(side, side));
    const int top = Grid(9, side), below = Grid(10, side);
    for (const int x : {Grid(5, side), side - Grid(6, side)}) {
      const QRgb shine = icon.pixel(x, top), pupil = icon.pixel(x, below);
      QCOMPARE(qAlpha(shine), 255);  // opaque, so premultiplied is the colour itself
      QCOMPARE(qAlpha(pupil), 255);
      const QString where = QStringLiteral("x %1: highlight %2, pupil %3")
                                .arg(x)
                                .arg(Luminance(shine))
                                .arg(Luminance(pupil));
      QVERIFY2(Luminance(shine) > 230, qPrintable(where));
      QVERIFY2(Luminance(pupil) < 70, qPrintable(where));
      QVERIFY2(Luminance(shine) - Luminance(pupil) > 170, qPrintable(where));
    }
  }
};

QTEST_MAIN(TWindowIconTest)
#include "window_icon_test.moc"
