// full_screen_test.cpp: F11 and the start in full screen: the window takes the whole screen at
// the full-screen scale with the game in its middle, and comes back at its own scale, keeping the
// screen shown, the text typed and the focus.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

#include <cmath>

#include "dialogue_support.h"

namespace {

// What the full-screen rule was asked, and the scale it answers.
struct TAsked {
  QSize Monitor;
  double DesktopScale = 0;
  int Times = 0;
};

TForm1::TFullScreenRule RuleOfTwo(TAsked& asked) {
  return [&asked](QSize monitor, double desktopScale) {
    asked = {monitor, desktopScale, asked.Times + 1};
    return 2.0;
  };
}

QPoint ScreenPlace(TForm1& form) { return TForm1Probe(form).CurrentScreen()->pos(); }

}  // namespace

class TFullScreenTest : public QObject {
  Q_OBJECT

private slots:
  void f11KeepsWhatTheChildSees();
  void theSettingStartsInFullScreen();
  void theGameStandsOnWholeDevicePixels();
  void withoutARuleTheScaleStays();
};

void TFullScreenTest::f11KeepsWhatTheChildSees() {
  TWindowFixture fixture;
  TAsked asked;
  TForm1& form = fixture.Start([&](TForm1& f) { f.SetScales(1.0, RuleOfTwo(asked)); });
  Play(form, QString::fromLatin1(RejectFirstGuessSteps) + QStringLiteral(", Ed_sdayus=кот"));
  auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Ed_sdayus"));
  QVERIFY(edit);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  const QSize monitor = form.screen()->geometry().size();

  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(form.isFullScreen());
  // The rule saw the whole monitor in device pixels at the window's factor of 1.
  QCOMPARE(asked.Times, 1);
  QCOMPARE(asked.Monitor, monitor);
  QCOMPARE(asked.DesktopScale, 1.0);
  QTRY_COMPARE(form.size(), form.screen()->geometry().size());
  QCOMPARE(form.devicePixelRatio(), 2.0);
  // The game in the middle (any whole pixel is a whole device pixel at 2), the same screen,
  // text and focus.
  const QPoint middle((form.width() - TForm1::ClientWidth) / 2 + 8,
                      (form.height() - TForm1::ClientHeight) / 2 + 8);
  QCOMPARE(ScreenPlace(form), middle);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  QCOMPARE(edit->text(), QStringLiteral("кот"));
  QCOMPARE(form.focusWidget(), edit);
  // The keys still reach the window made anew: typing goes on where it was.
  Play(form, QStringLiteral("type:ик"));
  QCOMPARE(edit->text(), QStringLiteral("котик"));

  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(!form.isFullScreen());
  QTRY_COMPARE(form.size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
  QCOMPARE(form.devicePixelRatio(), 1.0);
  QCOMPARE(ScreenPlace(form), QPoint(8, 8));
  QCOMPARE(edit->text(), QStringLiteral("котик"));
  QCOMPARE(form.focusWidget(), edit);
  Play(form, QStringLiteral("Bt_sdayus_ok"));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_neznayu"));
}

void TFullScreenTest::theSettingStartsInFullScreen() {
  TWindowFixture fixture;
  TAsked asked;
  TForm1& form = fixture.Start([&](TForm1& f) {
    f.SetScales(1.0, RuleOfTwo(asked));
    f.SetFullScreen(true);
  });
  QTRY_VERIFY(form.isFullScreen());
  QCOMPARE(form.devicePixelRatio(), 2.0);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));
  Play(form, QStringLiteral("Bt_igra_da"));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(!form.isFullScreen());
  QCOMPARE(form.devicePixelRatio(), 1.0);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
}

// At 1.5 the middle of the offscreen 800 x 600 screen (533 x 400 pixels) lies 27 px in, 40.5
// device pixels: the game moves a pixel aside, so that its pictures land on the pixel grid.
void TFullScreenTest::theGameStandsOnWholeDevicePixels() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start(
      [](TForm1& f) { f.SetScales(1.0, [](QSize, double) { return 1.5; }); });
  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(form.isFullScreen());
  QTRY_COMPARE(form.size(), form.screen()->geometry().size());
  const QPoint place = ScreenPlace(form) - QPoint(8, 8);
  const QPoint middle((form.width() - TForm1::ClientWidth) / 2,
                      (form.height() - TForm1::ClientHeight) / 2);
  QVERIFY(std::abs(place.x() - middle.x()) <= 1 && std::abs(place.y() - middle.y()) <= 1);
  const QPointF device = QPointF(ScreenPlace(form)) * form.devicePixelRatio();
  QCOMPARE(device.x(), std::round(device.x()));
  QCOMPARE(device.y(), std::round(device.y()));
  // Back at the window's own factor, which every window of the process shares.
  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(!form.isFullScreen());
  QCOMPARE(form.devicePixelRatio(), 1.0);
}

void TFullScreenTest::withoutARuleTheScaleStays() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(form.isFullScreen());
  QCOMPARE(form.devicePixelRatio(), 1.0);
  Play(form, QStringLiteral("key:F11"));
  QTRY_VERIFY(!form.isFullScreen());
  QTRY_COMPARE(form.size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
}

KUBYRKA_TEST_MAIN(TFullScreenTest)
#include "full_screen_test.moc"
