// theme_test.cpp: on a real X server under GTK's dark theme (run by xvfb_test.sh with
// QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark), the window on the screen is the light one:
// its pixels, read back from the X server, show the button face and the texts' colours, no
// surface of the theme's dark grey, and the focus ring on "Д А" with no key pressed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "dialogue_support.h"
#include "tests/common/button_look.h"
#include "ui/fonts.h"
#include "ui/kubyrka_application.h"
#include "ui/palette.h"

namespace {

int Count(const QImage& image, const std::function<bool(QColor)>& match) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += match(image.pixelColor(x, y));
  return count;
}

// The top-left corners of 2 x 2 squares of `colour`.
int Blocks(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y + 1 < image.height(); ++y)
    for (int x = 0; x + 1 < image.width(); ++x)
      count += image.pixelColor(x, y) == colour && image.pixelColor(x + 1, y) == colour &&
               image.pixelColor(x, y + 1) == colour && image.pixelColor(x + 1, y + 1) == colour;
  return count;
}

// The window as the X server shows it.
QImage OnScreen(QWidget& window) {
  QTest::qWait(300);  // let the server finish drawing
  const QRect place(window.mapToGlobal(QPoint(0, 0)), window.size());
  return window.screen()
      ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void Save(const QImage& image, const char* name) {
  const QString folder = qEnvironmentVariable("KUBYRKA_SCREENSHOTS");
  if (!folder.isEmpty()) image.save(folder + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class TThemeTest : public QObject {
  Q_OBJECT

private slots:
  void theDesktopThemeIsDark();
  void theWindowIsLight();

private:
  QColor FThemeWindow;
};

void TThemeTest::theDesktopThemeIsDark() {
  // Without the program's set-up, a plain window takes the theme: the test sees a dark desktop.
  FThemeWindow = QApplication::palette().color(QPalette::Window);
  QVERIFY2(FThemeWindow.lightness() < 100,
           qPrintable(QStringLiteral("the theme's window colour is %1, not dark; is "
                                     "qt6-gtk-platformtheme installed?")
                          .arg(FThemeWindow.name())));
  QWidget plain;
  plain.setAutoFillBackground(true);
  plain.resize(200, 100);
  plain.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plain));
  const QImage shot = OnScreen(plain);
  Save(shot, "theme_plain_window.png");
  QCOMPARE(shot.pixelColor(100, 50), FThemeWindow);
  QVERIFY(Blocks(shot, FThemeWindow) > 100 * 50);  // what a leaked theme would show
}

void TThemeTest::theWindowIsLight() {
  SetUpApplication(*qApp);
  InitFonts();
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QImage shot = OnScreen(form);
  Save(shot, "theme_window.png");
  QCOMPARE(shot.size(), QSize(479, 391));
  QCOMPARE(shot.pixelColor(3, 3), ButtonFace);
  QCOMPARE(shot.pixelColor(240, 300), ButtonFace);  // inside the greeting screen
  const int all = shot.width() * shot.height();
  const int face = Count(shot, [](QColor c) { return c == ButtonFace; });
  QVERIFY2(face > all / 2, qPrintable(QStringLiteral("%1 of %2 pixels").arg(face).arg(all)));
  // No surface of the theme's grey: a single pixel of it may be a shade of the ring's or a
  // letter's smoothed edge, but any background it painted would hold 2 x 2 blocks of it.
  QCOMPARE(Blocks(shot, FThemeWindow), 0);
  const auto yes = RowPlaceInWindow(QStringLiteral("Bt_igra_da"));
  QVERIFY(yes);
  QVERIFY(ShowsFocusRing(shot, DeviceRectInside(*yes, 1), 1, QColor(0, 0, 0)));
  for (const QColor ink : {QColor(0, 0, 128), QColor(0, 128, 0), QColor(128, 0, 0)})
    QVERIFY2(Count(shot, [ink](QColor c) { return c == ink; }) > 50, qPrintable(ink.name()));
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TThemeTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "theme_test.moc"
