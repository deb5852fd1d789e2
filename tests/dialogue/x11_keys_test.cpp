// x11_keys_test.cpp: the help and interlude keys pressed as real X11 key events (xdotool in
// Xvfb), so that they enter the window the way a keyboard's do, not as Qt's own test events.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QProcess>
#include <QStyleHints>
#include <QtTest>

#include "dialogue_support.h"

namespace {

constexpr std::string_view OneNode = "Он мяукает? | кот | рыба | -1 0 0\n";

QWidget* Help(TForm1& form) { return form.findChild<QWidget*>(QStringLiteral("GrBx_Help")); }

QString Focused() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<nothing>");
}

// Types `keys` ("F1", "shift+F1", "ctrl+Escape", "Tab", ...) with xdotool into the focused X
// window and lets Qt take them in.
void XKeys(const QStringList& keys) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"),
                                                         QStringLiteral("--delay"),
                                                         QStringLiteral("30")} + keys);
  QVERIFY2(xdotool.waitForFinished(10000), "xdotool did not finish");
  QCOMPARE(xdotool.exitCode(), 0);
  // X delivers the events after xdotool has ended; give Qt the time to take them all in.
  QTest::qWait(300);
}

}  // namespace

class TX11KeysTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void keysShowAndHideTheHelp_data();
  void keysShowAndHideTheHelp();
  void tabStaysInTheHelp();
  void keysDuringAnInterludePressNothing();
};

void TX11KeysTest::initTestCase() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
           "xdotool is missing (apt-get install xdotool)");
}

void TX11KeysTest::keysShowAndHideTheHelp_data() {
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<bool>("shown");
  QTest::newRow("F1") << QStringList{"F1"} << true;
  QTest::newRow("F1, Esc") << QStringList{"F1", "Escape"} << false;
  QTest::newRow("Shift+F1") << QStringList{"shift+F1"} << true;
  QTest::newRow("F1, Ctrl+Esc") << QStringList{"F1", "ctrl+Escape"} << false;
  QTest::newRow("F1, F1, Esc, F1") << QStringList{"F1", "F1", "Escape", "F1"} << true;
}

void TX11KeysTest::keysShowAndHideTheHelp() {
  QFETCH(QStringList, keys);
  QFETCH(bool, shown);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  STEP(XKeys(keys));
  QCOMPARE(Help(form)->isVisible(), shown);
  QCOMPARE(Focused(), shown ? QStringLiteral("Memo_Help") : QStringLiteral("Bt_igra_da"));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));
}

void TX11KeysTest::tabStaysInTheHelp() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  STEP(XKeys({"F1", "Tab", "Tab", "shift+Tab", "space", "Return"}));
  QVERIFY(Help(form)->isVisible());
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));
  STEP(XKeys({"Escape"}));
  QCOMPARE(Focused(), QStringLiteral("Bt_igra_da"));
}

void TX11KeysTest::keysDuringAnInterludePressNothing() {
  TWindowFixture fixture(OneNode);
  TForm1& form = fixture.Start();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // ДА, ДА, then НЕТ: the interlude starts. One key at a time, each screen in place before the
  // next key comes, and later than a bouncing key's second press would.
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  for (const char* key : {"space", "space", "Tab", "space"}) {
    STEP(XKeys({key}));
    QTest::qWait(interval);
  }
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QVERIFY(TForm1Probe(form).InterludeRunning());
  const QMap<QString, QString> before = Snapshot(form);
  STEP(XKeys({"space", "Return", "Tab", "space", "shift+Tab", "Return", "F1", "Escape"}));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(Describe(before, Snapshot(form)), QString());
  STEP(TForm1Probe(form).EndInterlude());
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_vopros"));
  QCOMPARE(Focused(), QStringLiteral("Bt_vopros_da"));
}

KUBYRKA_TEST_MAIN(TX11KeysTest)
#include "x11_keys_test.moc"
