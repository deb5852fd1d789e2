// double_click_test.cpp: a double click is one click, and clicks queued twice act once.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

#include "dialogue_support.h"
#include "ui/controls.h"
#include "ui/form1_probe.h"

namespace {

// Far above the timestamps QTest's own clicks use, and apart for every pair.
quint64 NextTime() {
  static quint64 time = 100'000'000;
  return time += 100'000;
}

// A mouse event as the window system delivers it, at `at` in the window, at `time`.
void Send(TForm1& form, QEvent::Type type, QPoint at, quint64 time) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, QPointF(at), QPointF(form.mapToGlobal(at)), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  event.setTimestamp(time);
  QCoreApplication::sendEvent(form.windowHandle(), &event);
  // A button's handler runs from the event loop, before the next event comes.
  QCoreApplication::processEvents();
}

// Two clicks at `at`, the second `gapMs` after the first; within the double-click interval the
// second press comes with the double-click event Qt adds to it.
void TwoClicks(TForm1& form, QPoint at, int gapMs) {
  const quint64 time = NextTime();
  Send(form, QEvent::MouseButtonPress, at, time);
  Send(form, QEvent::MouseButtonRelease, at, time + 20);
  Send(form, QEvent::MouseButtonPress, at, time + gapMs);
  if (gapMs <= QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    Send(form, QEvent::MouseButtonDblClick, at, time + gapMs);
  }
  Send(form, QEvent::MouseButtonRelease, at, time + gapMs + 20);
}

// A key as the window system delivers it, at `time`; `repeat` marks a held key's repeats.
void SendKey(TForm1& form, QEvent::Type type, Qt::Key key, quint64 time, bool repeat = false) {
  const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                       : key == Qt::Key_Tab    ? QStringLiteral("\t")
                                               : QStringLiteral("\r");
  QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
  event.setTimestamp(time);
  QCoreApplication::sendEvent(form.windowHandle(), &event);
  QCoreApplication::processEvents();
}

struct TPair {
  const char* Screen;
  const char* First;  // the button the double click aims at
  const char* Next;   // the screen its click shows
  QString Second;     // a button of that screen that overlaps the first
  QPoint At;          // where both lie, in the window
};

// Every row whose button leads to a screen with a button that overlaps it.
QList<TPair> OverlappingPairs() {
  QList<TPair> pairs;
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  for (const auto& row : TForm1Probe::FlowRows()) {
    if (!row.Next || std::string_view(row.Control) == "Timer1") continue;
    auto* first = probe.Screen(row.Screen)->findChild<QAbstractButton*>(row.Control);
    const QRect aimed(first->mapTo(&form, QPoint(0, 0)), first->size());
    for (auto* second : probe.Screen(row.Next)->findChildren<QAbstractButton*>()) {
      const QRect both = aimed & QRect(second->mapTo(&form, QPoint(0, 0)), second->size());
      if (!both.isEmpty()) {
        pairs.append({row.Screen, row.Control, row.Next, second->objectName(), both.center()});
      }
    }
  }
  return pairs;
}

// The screen that `control` on `screen` leads to, "" when it closes the window.
QString NextOf(const char* screen, const QString& control) {
  for (const auto& row : TForm1Probe::FlowRows()) {
    if (std::string_view(row.Screen) == screen && control == QLatin1String(row.Control)) {
      return row.Next ? QString::fromLatin1(row.Next) : QString();
    }
  }
  return QStringLiteral("?");
}

}  // namespace

class TDoubleClickTest : public QObject {
  Q_OBJECT

private slots:
  void aDoubleClickActsOnTheFirstButtonOnly_data();
  void aDoubleClickActsOnTheFirstButtonOnly();
  void aSecondClickAfterTheIntervalActs();
  void aDoubleClickOnNetClosesNothing();
  void theSameButtonTwiceIsTwoClicks();
  void clicksQueuedTwiceOnTheCheckScreenStoreOneNode();
  void aBouncingKeyActsOnce_data();
  void aBouncingKeyActsOnce();
  void aScreenReadersKeysAreTimedByTheirArrival_data();
  void aScreenReadersKeysAreTimedByTheirArrival();
};

void TDoubleClickTest::aDoubleClickActsOnTheFirstButtonOnly_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("next");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QPoint>("at");
  const QList<TPair> pairs = OverlappingPairs();
  // The screens keep their buttons in a few places, so most rows lead onto a button.
  QVERIFY2(pairs.size() >= 20, qPrintable(QString::number(pairs.size())));
  qInfo("%d pairs of overlapping buttons", int(pairs.size()));
  for (const TPair& p : pairs) {
    QTest::addRow("%s then %s", p.First, qPrintable(p.Second))
        << QString::fromLatin1(p.Screen) << QString::fromLatin1(p.First)
        << QString::fromLatin1(p.Next) << p.Second << p.At;
  }
}

void TDoubleClickTest::aDoubleClickActsOnTheFirstButtonOnly() {
  QFETCH(QString, screen);
  QFETCH(QString, first);
  QFETCH(QString, next);
  QFETCH(QPoint, at);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  TForm1Probe probe(form);
  probe.ShowScreen(probe.Screen(qPrintable(screen)));
  // A teaching screen goes on only with a word in its box, and the check screen with a lesson.
  for (QLineEdit* box : probe.CurrentScreen()->findChildren<QLineEdit*>()) box->setText("кот");
  probe.SetLesson("кот", "Он мяукает?", "ёжик");
  QCOMPARE(form.childAt(at)->objectName(), first);
  TwoClicks(form, at, 80);
  QVERIFY(fixture.Running());
  QVERIFY(form.isVisible());
  if (next == QLatin1String("GrBx_egik") && probe.InterludeRunning()) return;
  QCOMPARE(ShownScreen(form), next);
}

void TDoubleClickTest::aSecondClickAfterTheIntervalActs() {
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  for (const TPair& pair : OverlappingPairs()) {
    if (std::string_view(pair.First) != "Bt_igra_da") continue;
    TWindowFixture fixture;
    TForm1& form = fixture.Start();
    // The greeting's "Д А", then, after the interval, whatever lies there on the next screen.
    TwoClicks(form, pair.At, interval + 50);
    QCOMPARE(ShownScreen(form), NextOf(pair.Next, pair.Second));
    return;
  }
  QFAIL("the greeting's Д А overlaps no button of the next screen");
}

// The program closed on a double "Н Е Т" on GrBx_zagadyvaj: the second press hit the
// "Н Е Т" of GrBx_igrat_dalshe, which closes the window.
void TDoubleClickTest::aDoubleClickOnNetClosesNothing() {
  for (const TPair& pair : OverlappingPairs()) {
    if (std::string_view(pair.First) != "Bt_zagadyvaj_net") continue;
    QCOMPARE(pair.Second, QStringLiteral("Bt_igrat_dalshe_net"));
    TWindowFixture fixture;
    TForm1& form = fixture.Start();
    TForm1Probe probe(form);
    probe.ShowScreen(probe.Screen("GrBx_zagadyvaj"));
    TwoClicks(form, pair.At, 80);
    QVERIFY(form.isVisible());
    QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_igrat_dalshe"));
    return;
  }
  QFAIL("Bt_zagadyvaj_net overlaps no button of GrBx_igrat_dalshe");
}

// The guard itself, on two bare buttons in one place: the first shows the second.
void TDoubleClickTest::theSameButtonTwiceIsTwoClicks() {
  QWidget window;
  window.resize(200, 100);
  TButton first(QStringLiteral("Д А"), window.font(), &window);
  TButton second(QStringLiteral("Н Е Т"), window.font(), &window);
  TButton stays(QStringLiteral("ОК"), window.font(), &window);
  for (TButton* b : {&first, &second}) b->setGeometry(10, 10, 75, 25);
  stays.setGeometry(100, 10, 75, 25);
  second.hide();
  int secondClicks = 0, staysClicks = 0;
  connect(&first, &QAbstractButton::clicked, [&] { first.hide(), second.show(); });
  connect(&second, &QAbstractButton::clicked, [&] { ++secondClicks; });
  connect(&stays, &QAbstractButton::clicked, [&] { ++staysClicks; });
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const auto twoClicks = [&](QPoint at, int gapMs) {
    const quint64 time = NextTime();
    const auto send = [&](QEvent::Type type, quint64 t) {
      QMouseEvent event(type, QPointF(at), QPointF(window.mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                        Qt::NoModifier);
      event.setTimestamp(t);
      QCoreApplication::sendEvent(window.windowHandle(), &event);
    };
    send(QEvent::MouseButtonPress, time);
    send(QEvent::MouseButtonRelease, time + 20);
    send(QEvent::MouseButtonPress, time + gapMs);
    send(QEvent::MouseButtonDblClick, time + gapMs);
    send(QEvent::MouseButtonRelease, time + gapMs + 20);
  };
  twoClicks(QPoint(40, 20), 80);
  QVERIFY(second.isVisible());
  QCOMPARE(secondClicks, 0);
  twoClicks(QPoint(130, 20), 80);
  QCOMPARE(staysClicks, 2);
}

// Two clicks on "Д А" queued before the handler of the first runs: one lesson, one node.
void TDoubleClickTest::clicksQueuedTwiceOnTheCheckScreenStoreOneNode() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(TeachUpToCheck(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_proverka"));
  auto* da = form.findChild<QAbstractButton*>(QStringLiteral("Bt_proverka_da"));
  da->click();
  da->click();
  QCoreApplication::processEvents();
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_spasibo"));
  QCOMPARE(TForm1Probe(form).Game().Tree().NodeCount(), 1);
  QCOMPARE(StoreToText(fixture.StoreBytes()), QStringLiteral("Он мяукает? | кот | ёжик | 0 | 0 | -1\n"));
}

void TDoubleClickTest::aBouncingKeyActsOnce_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("gapMs");  // from the first press to the second; 0: one held press;
                                   // below 0: Tab pressed between them
  QTest::addColumn<QString>("screen");  // where the greeting's "Д А" then stands
  // The first press shows GrBx_zagadal_1 and gives its "Д А" the focus; a second press that
  // acts goes on to the guess.
  QTest::newRow("Space bouncing, 20 ms") << int(Qt::Key_Space) << 20 << "GrBx_zagadal_1";
  QTest::newRow("Enter bouncing, 20 ms") << int(Qt::Key_Return) << 20 << "GrBx_zagadal_1";
  QTest::newRow("Space twice, 500 ms") << int(Qt::Key_Space) << 500 << "GrBx_egik";
  QTest::newRow("Enter twice, 500 ms") << int(Qt::Key_Return) << 500 << "GrBx_egik";
  // Tab between the two: the second press is the player's own.
  QTest::newRow("Space, Tab, Space, 20 ms") << int(Qt::Key_Space) << -20 << "GrBx_zagadyvaj";
  QTest::newRow("Space held") << int(Qt::Key_Space) << 0 << "GrBx_zagadal_1";
  QTest::newRow("Enter held") << int(Qt::Key_Return) << 0 << "GrBx_zagadal_1";
}

void TDoubleClickTest::aBouncingKeyActsOnce() {
  QFETCH(int, key);
  QFETCH(int, gapMs);
  QFETCH(QString, screen);
  QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickInterval() < 500);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  const auto k = Qt::Key(key);
  const quint64 time = NextTime();
  if (gapMs == 0) {
    // A held key: the press, the system's repeats of it every 30 ms for half a second, the release.
    SendKey(form, QEvent::KeyPress, k, time);
    for (int at = 300; at < 600; at += 30) {
      SendKey(form, QEvent::KeyRelease, k, time + at, true);
      SendKey(form, QEvent::KeyPress, k, time + at, true);
    }
    SendKey(form, QEvent::KeyRelease, k, time + 600);
  } else {
    SendKey(form, QEvent::KeyPress, k, time);
    SendKey(form, QEvent::KeyRelease, k, time + 5);
    QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
    const int gap = std::abs(gapMs);
    if (gapMs < 0) {
      SendKey(form, QEvent::KeyPress, Qt::Key_Tab, time + gap / 2);
      SendKey(form, QEvent::KeyRelease, Qt::Key_Tab, time + gap / 2 + 1);
    }
    SendKey(form, QEvent::KeyPress, k, time + gap);
    SendKey(form, QEvent::KeyRelease, k, time + gap + 5);
  }
  QCOMPARE(ShownScreen(form), screen);
}

void TDoubleClickTest::aScreenReadersKeysAreTimedByTheirArrival_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("waitMs");  // really waited between the two presses
  QTest::addColumn<QString>("screen");
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // A screen reader hands every key back to the window as a copy without a timestamp.
  QTest::newRow("Space bouncing") << int(Qt::Key_Space) << 0 << "GrBx_zagadal_1";
  QTest::newRow("Space, a child's second press") << int(Qt::Key_Space) << interval + 150
                                                 << "GrBx_egik";
  QTest::newRow("Enter, a child's second press") << int(Qt::Key_Return) << interval + 150
                                                 << "GrBx_egik";
}

void TDoubleClickTest::aScreenReadersKeysAreTimedByTheirArrival() {
  QFETCH(int, key);
  QFETCH(int, waitMs);
  QFETCH(QString, screen);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  const auto k = Qt::Key(key);
  SendKey(form, QEvent::KeyPress, k, 0);
  SendKey(form, QEvent::KeyRelease, k, 0);
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
  if (waitMs > 0) QTest::qWait(waitMs);
  SendKey(form, QEvent::KeyPress, k, 0);
  SendKey(form, QEvent::KeyRelease, k, 0);
  QCOMPARE(ShownScreen(form), screen);
}

KUBYRKA_TEST_MAIN(TDoubleClickTest)
#include "double_click_test.moc"
