// scale_test.cpp: the window on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// every device pixel is drawn, and pictures come from their decoded source, not from an
// enlarged copy of their 96 dpi size.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPixmap>
#include <QtTest>

#include <cmath>

#include "dialogue_support.h"
#include "ui/controls.h"

namespace {

// Mean absolute difference of the colour channels, 0 to 255.
double Difference(const QImage& a, const QImage& b) {
  // With both images in Format_RGB32 every pixel is one QRgb, so the scan lines can be read as
  // QRgb arrays whatever format the images came in.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  // Images of different size, or null ones, count as the greatest possible difference; this also
  // keeps the division below away from zero.
  if (x.size() != y.size() || x.isNull()) return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column)
      sum += std::abs(qRed(p[column]) - qRed(q[column])) +
             std::abs(qGreen(p[column]) - qGreen(q[column])) +
             std::abs(qBlue(p[column]) - qBlue(q[column]));
  }
  // Three channels per pixel: in a 2x1 image where one pixel is off by 30 in each channel, 90 / (3
  // * 2 * 1) gives 15.
  return sum / (3.0 * x.width() * x.height());
}

}  // namespace

class TScaleTest : public QObject {
  Q_OBJECT

private slots:
  void theWindowTakesEveryDevicePixel();
  void picturesAreDrawnFromTheirSource();
};

void TScaleTest::theWindowTakesEveryDevicePixel() {
  // Qt reads the factor from the environment at startup, so the test cannot set it here and fails
  // at once when run without it.
  QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("2"));
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QCOMPARE(form.size(), QSize(479, 391));
  const QPixmap shot = form.grab();
  QCOMPARE(shot.devicePixelRatio(), 2.0);
  QCOMPARE(shot.size(), QSize(958, 782));
}

void TScaleTest::picturesAreDrawnFromTheirSource() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  int compared = 0;
  for (QWidget* screen : TForm1Probe(form).Screens()) {
    TForm1Probe(form).ShowScreen(screen);
    const QImage shot = form.grab().toImage();
    for (TImage* image : screen->findChildren<TImage*>()) {
      // Logical size, before the density is applied. A picture 200 wide drawn 100 wide is
      // compared; drawn 120 wide it is skipped, since 240 exceeds the 200 it has.
      const QSize drawn = image->DrawnSize();
      // Only a picture shrunk at 96 dpi has more to show at twice the density.
      if (!image->isVisibleTo(&form) || drawn.isEmpty() ||
          drawn.width() * 2 > image->Picture().width())
        continue;
      // The grabbed image is measured in device pixels and the widget in logical ones, so both
      // place and size are doubled: 50x40 at (10, 20) becomes 100x80 at (20, 40).
      const QRect place(image->mapTo(&form, QPoint(0, 0)) * 2, drawn * 2);
      const QImage shown = shot.copy(place);
      const QImage fromSource =
          image->Picture().scaled(drawn * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      // Going down to the logical size first throws away the detail that the direct scaling above
      // keeps.
      const QImage enlarged =
          image->Picture()
              .scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .scaled(drawn * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const double toSource = Difference(shown, fromSource);
      const double toEnlarged = Difference(shown, enlarged);
      // Being closer to the source is not enough, it must be more than twice as close: 2 against 5
      // passes, 3 against 5 fails.
      QVERIFY2(toSource * 2 < toEnlarged,
               qPrintable(QStringLiteral("%1: %2 from the source, %3 from a 1x copy")
                              .arg(image->objectName())
                              .arg(toSource)
                              .arg(toEnlarged)));
      qInfo("%s: %.2f from the source, %.2f from a 1x copy", qPrintable(image->objectName()),
            toSource, toEnlarged);
      ++compared;
    }
  }
  // Without this the test would pass when the filter above had skipped every picture.
  QVERIFY2(compared > 0, "no picture is shrunk at 96 dpi");
}

KUBYRKA_TEST_MAIN(TScaleTest)
#include "scale_test.moc"
