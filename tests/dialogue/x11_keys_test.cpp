// x11_keys_test.cpp: the help and interlude keys pressed as real X11 key events (xdotool in
// Xvfb), so that they enter the window the way a keyboard's do, not as Qt's own test events; and
// letters typed the way on-screen keyboards type them while the voice is starting.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <QStyleHints>
#include <QtTest>

#include "dialogue_support.h"
#include "tests/common/private_settings.h"
#include "voice/host_voice.h"
#include "voice/voice_worker.h"

#include <atomic>

namespace {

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

// A voice on the backends' worker whose connecting takes seconds in its thread, as a speech
// service being spawned does.
class TSlowStartingVoice : public TVoiceWorker {
public:
  static constexpr int ConnectMs = 6000;
  TSlowStartingVoice() : TVoiceWorker(0) {}
  ~TSlowStartingVoice() override { Finish(); }

private:
  void Work() override {
    Connecting = true;
    QThread::msleep(ConnectMs);
    Connecting = false;
    Connected = true;
    Report(TState::Ready);
  }

public:
  std::atomic<bool> Connecting{false};
  std::atomic<bool> Connected{false};
};

}  // namespace

class TX11KeysTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void keysShowAndHideTheHelp_data();
  void keysShowAndHideTheHelp();
  void tabStaysInTheHelp();
  void keysDuringAnInterludePressNothing();
  void lettersTypedWhileTheVoiceStartsAllArrive();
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

// xdotool types a letter the keyboard map lacks by mapping it to a spare key for a moment; a
// window whose thread is held up meanwhile reads the key after the map has changed again, and
// the letter is lost. So the window's thread must never wait on the voice.
void TX11KeysTest::lettersTypedWhileTheVoiceStartsAllArrive() {
  // The voice's settings in a folder of the test's own, for the test's run only.
  const TPrivateSettings config;
  TWindowFixture fixture;
  auto owned = std::make_unique<TSlowStartingVoice>();
  TSlowStartingVoice* slow = owned.get();
  std::unique_ptr<TProgramVoice> voice;
  TForm1& form = fixture.Start(
      [&](TForm1& built) { voice = std::make_unique<TProgramVoice>(built, std::move(owned)); });
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // A window that waited for the voice to start would get here after the start.
  QTRY_VERIFY_WITH_TIMEOUT(slow->Connecting || slow->Connected, 2000);
  QVERIFY2(!slow->Connected, "the window waited for the voice to start");
  // ДА, ДА, НЕТ on the first guess of an empty store: the host gives up and asks for the word.
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  for (const char* key : {"space", "space", "Tab", "space"}) {
    STEP(XKeys({key}));
    QTest::qWait(interval);
  }
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  const QString typed = QStringLiteral("ёжик мяукает");
  // Waited for in an event loop of its own: QTest::qWait sleeps between its rounds, and this
  // thread too must not stop taking the keys in.
  QProcess xdotool;
  QEventLoop typing;
  connect(&xdotool, &QProcess::finished, &typing, [&] {
    QTimer::singleShot(300, &typing, &QEventLoop::quit);  // the last keys come after the end
  });
  QTimer::singleShot(10000, &typing, &QEventLoop::quit);
  // 100 ms a letter: a window that takes its keys in as they come loses none; one held up while
  // a letter is typed loses it.
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                            QStringLiteral("100"), typed});
  typing.exec();
  QCOMPARE(xdotool.state(), QProcess::NotRunning);
  QCOMPARE(xdotool.exitCode(), 0);
  QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Ed_sdayus"))->text(), typed);
  QVERIFY2(slow->Connecting, "the voice had started before the letters were all typed");
  // The voice ends its start before the window goes, so that nothing is left running.
  QTRY_VERIFY_WITH_TIMEOUT(slow->Connected, 2 * TSlowStartingVoice::ConnectMs);
  voice.reset();
  fixture.Stop();
}

KUBYRKA_TEST_MAIN(TX11KeysTest)
#include "x11_keys_test.moc"
