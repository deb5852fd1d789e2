// window_icon_test.cpp: at the scale in QT_SCALE_FACTOR (the test runs at 1, 1.75, 2 and 3), the
// game's and the Словарик's window icons hand a window manager every hand-made size at its own
// pixel size, pixel for pixel, and the small icons' eyes read: a white highlight on a dark pupil;
// the Словарик's small icons show the book's blue cover under its white pages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include <cmath>

#include "slovarik/slovarik_window.h"
#include "ui/kubyrka_application.h"

namespace {

// The two programs' icons and the files they are drawn from (`%1` the side).
enum TProgram { Game, Slovarik };
QIcon ProgramIcon(TProgram program) { return program == Game ? SquareIcon() : SlovarikIcon(); }
QString FilePattern(TProgram program) {
  return program == Game ? QStringLiteral(":/icon/kubyrka_%1.png")
                         : QStringLiteral(":/slovarik/icon/kubyrka-slovarik_%1.png");
}

// Premultiplied, as a pixmap holds it, so that the file and what the icon hands out compare alike.
QImage File(TProgram program, int side) {
  return QImage(FilePattern(program).arg(side)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void AddPrograms() {
  QTest::addColumn<int>("program");
  QTest::newRow("game") << int(Game);
  QTest::newRow("Словарик") << int(Slovarik);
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
  void everyListedSizeReachesTheWindowManagerAsDrawn_data() { AddPrograms(); }
  void everyListedSizeReachesTheWindowManagerAsDrawn() {
    QFETCH(int, program);
    const QIcon icon = ProgramIcon(TProgram(program));
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128})
      QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    for (const QSize& size : sizes) {
      const QImage sent =
          icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(sent.size(), size);
      QVERIFY2(sent == File(TProgram(program), size.width()),
               qPrintable(QStringLiteral("%1 px at ratio %2 is resampled")
                              .arg(size.width())
                              .arg(qApp->devicePixelRatio())));
    }
  }

  // The small drawing puts the highlight of the viewer's left eye on the grid square (5, 9) and
  // its pupil right below it, on (5, 10); the right eye is its mirror image. At 16 px both are
  // single pixels: (5, 9) and (10, 9) white, (5, 10) and (10, 10) ink blue. The Словарик's face
  // sits one grid line higher, over the book, whose blue cover fills the row 14 below the pages
  // (row 13) under both eyes.
  void theSmallIconsEyesShineOnDarkPupils_data() {
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("side");
    for (const int program : {Game, Slovarik})
      for (const int side : {16, 22, 24, 32})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(program == Game ? "game" : "Словарик")
                                     .arg(side)))
            << program << side;
  }
  void theSmallIconsEyesShineOnDarkPupils() {
    QFETCH(int, program);
    QFETCH(int, side);
    const QImage icon = File(TProgram(program), side);
    QCOMPARE(icon.size(), QSize(side, side));
    const int up = program == Slovarik ? 1 : 0;
    const int top = Grid(9 - up, side), below = Grid(10 - up, side);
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
      if (program == Slovarik) {
        const QRgb page = icon.pixel(x, Grid(13, side)), cover = icon.pixel(x, Grid(14, side));
        QVERIFY2(Luminance(page) > 230,
                 qPrintable(QStringLiteral("x %1: page %2").arg(x).arg(Luminance(page))));
        QVERIFY2(qBlue(cover) > 150 && qRed(cover) < 80,
                 qPrintable(QStringLiteral("x %1: cover %2").arg(x).arg(QColor(cover).name())));
      }
    }
  }
};

QTEST_MAIN(TWindowIconTest)
#include "window_icon_test.moc"
