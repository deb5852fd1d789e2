// interlude_test.cpp: the interlude between a rejected guess and the next question: its timer,
// its random panel, and that nothing beneath it acts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "dialogue_support.h"
#include "ui/interludes.h"

namespace {

// Node 1's ДА leads back to node 1, so every answer ДА leaves a question to ask.
constexpr std::string_view EndlessQuestions =
    "Он мяукает? | кот | рыба | 1 | 0 | -1\n"
    "Он опять мяукает? | кошка | кот | 1 | 0 | 0\n";

void StartInterlude(TForm1& form) {
  STEP(RejectFirstGuess(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(VisiblePanels(form), 1);
  QVERIFY(TForm1Probe(form).InterludeRunning());
}

// The guess screen shows its own elements: nothing covers the guess or the buttons.
void GuessScreenUncovered(TForm1& form) {
  QCOMPARE(VisiblePanels(form), 0);
  for (const char* name : {"Lb_Otvet", "Bt_egik_da", "Bt_egik_net"}) {
    auto* widget = form.findChild<QWidget*>(QLatin1String(name));
    QVERIFY(widget && widget->isVisible() && widget->isEnabled());
    const QPoint centre = widget->mapTo(&form, widget->rect().center());
    QCOMPARE(form.childAt(centre), widget);
  }
}

}  // namespace

class TInterludeTest : public QObject {
  Q_OBJECT

private slots:
  void theQuestionComesAfterTheRealInterval();
  void nothingBeneathThePanelActs_data();
  void nothingBeneathThePanelActs();
  void everyPanelCanComeAndExactlyOneIsShown();
  void enablingTheRunningTimerDoesNotRestartIt();
};

void TInterludeTest::theQuestionComesAfterTheRealInterval() {
  TWindowFixture fixture(EndlessQuestions);
  TForm1& form = fixture.Start();
  // The moment of the change is taken from the timer itself, so a slow machine can only make
  // the interlude look longer, never shorter.
  QElapsedTimer clock;
  qint64 endedAfter = -1;
  connect(&TForm1Probe(form).Timer1(), &TOneShotTimer::Timer, this, [&] { endedAfter = clock.elapsed(); });
  clock.start();
  STEP(StartInterlude(form));
  QCOMPARE(TForm1Probe(form).Timer1().Interval(), 7500);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(VisiblePanels(form), 1);
  QTRY_COMPARE_WITH_TIMEOUT(ShownScreen(form), QStringLiteral("GrBx_vopros"), 20000);
  QVERIFY2(endedAfter >= 7500, qPrintable(QStringLiteral("ended after %1 ms").arg(endedAfter)));
  QCOMPARE(VisiblePanels(form), 0);
  QVERIFY(!TForm1Probe(form).InterludeRunning());
  QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Lb_tek_vopros"))->text(),
           QStringLiteral("Он мяукает?"));
  STEP(Press(form, QStringLiteral("Bt_vopros_da")));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  STEP(GuessScreenUncovered(form));
}

void TInterludeTest::nothingBeneathThePanelActs_data() {
  QTest::addColumn<QString>("input");  // "click:<button>" at that button's place, or keys
  QTest::newRow("click on ДА") << "click:Bt_egik_da";
  QTest::newRow("click on НЕТ") << "click:Bt_egik_net";
  QTest::newRow("Space") << "Space";
  QTest::newRow("Return") << "Return";
  QTest::newRow("Tab, Space") << "Tab Space";
  QTest::newRow("Tab, Tab, Return") << "Tab Tab Return";
  QTest::newRow("Backtab, Space") << "Backtab Space";
}

void TInterludeTest::nothingBeneathThePanelActs() {
  QFETCH(QString, input);
  TWindowFixture fixture(EndlessQuestions);
  TForm1& form = fixture.Start();
  STEP(StartInterlude(form));
  const QMap<QString, QString> before = Snapshot(form);
  const int remaining = TForm1Probe(form).Timer1().Remaining();

  if (input.startsWith(QLatin1String("click:"))) {
    STEP(ClickAt(form, input.mid(6)));
  } else {
    const QMap<QString, Qt::Key> keys = {{"Space", Qt::Key_Space},
                                         {"Return", Qt::Key_Return},
                                         {"Tab", Qt::Key_Tab},
                                         {"Backtab", Qt::Key_Backtab}};
    for (const QString& key : input.split(QLatin1Char(' '))) STEP(Key(form, keys.value(key)));
  }

  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(Describe(before, Snapshot(form)), QString());
  QVERIFY(TForm1Probe(form).Timer1().Remaining() <= remaining);
  STEP(EndInterlude(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_vopros"));
  STEP(Press(form, QStringLiteral("Bt_vopros_da")));
  STEP(GuessScreenUncovered(form));
}

void TInterludeTest::everyPanelCanComeAndExactlyOneIsShown() {
  TWindowFixture fixture(EndlessQuestions);
  TForm1& form = fixture.Start();
  STEP(Press(form, QStringLiteral("Bt_igra_da")));
  STEP(Press(form, QStringLiteral("Bt_zagadal_da")));
  QMap<int, int> seen;
  for (int round = 0; round < 400; ++round) {
    STEP(Press(form, QStringLiteral("Bt_egik_net")));
    QCOMPARE(VisiblePanels(form), 1);
    const int number = TForm1Probe(form).InterludeIndex();
    QVERIFY(number >= 0 && number < TForm1::InterludeCount);
    QVERIFY(TForm1Probe(form).Panels()[number]->isVisible());
    QCOMPARE(TForm1Probe(form).Panels()[number]->objectName(), QLatin1String(InterludeNames[number]));
    ++seen[number];
    STEP(EndInterlude(form));
    STEP(Press(form, QStringLiteral("Bt_vopros_da")));
    QCOMPARE(VisiblePanels(form), 0);
  }
  QCOMPARE(seen.size(), TForm1::InterludeCount);
}

void TInterludeTest::enablingTheRunningTimerDoesNotRestartIt() {
  TOneShotTimer minute(60000);
  minute.SetEnabled(true);
  QElapsedTimer spin;
  spin.start();
  while (spin.elapsed() < 20) {
  }  // let some of the interval pass, without running the event loop
  const int before = minute.Remaining();
  QVERIFY2(before < 59990, qPrintable(QString::number(before)));
  minute.SetEnabled(true);
  // A restart would give it the whole minute again.
  QVERIFY2(minute.Remaining() <= before, qPrintable(QString::number(minute.Remaining())));

  // Its event comes once and leaves it enabled until the handler disables it.
  TOneShotTimer shortOne(1);
  QSignalSpy raised(&shortOne, &TOneShotTimer::Timer);
  shortOne.SetEnabled(true);
  QVERIFY(raised.wait(5000));
  QVERIFY(shortOne.Enabled());
  QTest::qWait(50);
  QCOMPARE(raised.count(), 1);
  shortOne.SetEnabled(false);
  QVERIFY(!shortOne.Enabled());
}

KUBYRKA_TEST_MAIN(TInterludeTest)
#include "interlude_test.moc"
