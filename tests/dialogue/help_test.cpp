// help_test.cpp: the help overlay that F1 shows and Esc hides over any screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "dialogue_support.h"

namespace {

// Looked up by object name on each call; the result is null if the window has no such child, and
// the tests here use it without a check of their own.
QWidget* Help(TForm1& form) { return form.findChild<QWidget*>(QStringLiteral("GrBx_Help")); }
QPlainTextEdit* Memo(TForm1& form) {
  return form.findChild<QPlainTextEdit*>(QStringLiteral("Memo_Help"));
}
// Gives a readable name even when nothing has the focus, so a failed comparison shows where the
// focus went.
QString Focused() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<nothing>");
}

// Notes whether a press of one key reaches any widget of the window.
class TKeyWatch : public QObject {
public:
  // Installed on the application, the filter sees events for all its objects before they are
  // delivered, whichever widget has the focus.
  TKeyWatch(TForm1& form, int key) : FForm(form), FWanted(key) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key press is also delivered to the native window object, which is not a widget, so that
    // delivery must not count. The type is tested first because the cast to QKeyEvent is valid
    // only for a key event.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &FForm &&
        static_cast<QKeyEvent*>(event)->key() == FWanted)
      Reached = true;
    return false;
  }
  // Stays true once set; the caller clears it before each key it wants to judge.
  bool Reached = false;

private:
  TForm1& FForm;
  int FWanted;
};

}  // namespace

class THelpTest : public QObject {
  Q_OBJECT

private slots:
  void keysShowAndHideTheHelp_data();
  void keysShowAndHideTheHelp();
  void theHelpTakesTheFocusAndGivesItBack();
  void keysDoNotReachTheCoveredScreen();
  void aWordTypedBeforeTheHelpGoesOnAfterIt();
  void theHelpCoversAnInterludeAndUncoversTheQuestion();
  void theTextScrollsAndCannotBeEdited();
  void theTextShowsNoCursor();
  void keysAndTheWheelScrollTheText_data();
  void keysAndTheWheelScrollTheText();
  void closingWithTheHelpShownClosesTheWindow();
};

void THelpTest::keysShowAndHideTheHelp_data() {
  QTest::addColumn<QString>("keys");  // in order; "+" joins Shift or Ctrl to a key
  QTest::addColumn<bool>("shown");
  QTest::newRow("F1") << "F1" << true;
  // F1 shows the help and does not toggle it: a second press leaves it open.
  QTest::newRow("F1, F1") << "F1 F1" << true;
  QTest::newRow("F1, Esc") << "F1 Esc" << false;
  QTest::newRow("Esc while hidden") << "Esc" << false;
  QTest::newRow("Shift+F1") << "Shift+F1" << true;
  // Shift and Ctrl make no difference to either key.
  QTest::newRow("Ctrl+F1, Shift+Esc") << "Ctrl+F1 Shift+Esc" << false;
  QTest::newRow("F1, Esc, F1") << "F1 Esc F1" << true;
  QTest::newRow("F2, a") << "F2 a" << false;
}

void THelpTest::keysShowAndHideTheHelp() {
  QFETCH(QString, keys);
  QFETCH(bool, shown);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  const QMap<QString, Qt::Key> names = {
      {"F1", Qt::Key_F1}, {"F2", Qt::Key_F2}, {"Esc", Qt::Key_Escape}, {"a", Qt::Key_A}};
  TKeyWatch f1(form, Qt::Key_F1);
  for (const QString& key : keys.split(QLatin1Char(' '))) {
    Qt::KeyboardModifiers modifiers;
    if (key.startsWith(QLatin1String("Shift+"))) modifiers = Qt::ShiftModifier;
    if (key.startsWith(QLatin1String("Ctrl+"))) modifiers = Qt::ControlModifier;
    // Takes what follows the last "+", so "Shift+Esc" gives "Esc" and a bare "F1" gives itself. A
    // key used in the data rows must also be listed in `names`, or the lookup yields no valid key.
    const Qt::Key code = names.value(key.section(QLatin1Char('+'), -1));
    // Cleared for each key, so in "F1 Esc F1" the first press cannot vouch for the last.
    f1.Reached = false;
    STEP(Key(form, code, modifiers));
    // The key goes on to the focused control: the preview does not consume it.
    QCOMPARE(f1.Reached, code == Qt::Key_F1);
  }
  // Judged once, after the last key, so a data row states only where the whole sequence ends.
  QCOMPARE(Help(form)->isVisible(), shown);
  // Beneath the help the greeting is unchanged, shown and enabled.
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_priglashenie"));
}

void THelpTest::theHelpTakesTheFocusAndGivesItBack() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Press(form, QStringLiteral("Bt_igra_da")));
  // Moves off Bt_zagadal_da, which has the focus when the screen opens. Otherwise restoring the
  // earlier focus would look the same as falling back to the screen's first button.
  STEP(Key(form, Qt::Key_Tab));
  QCOMPARE(Focused(), QStringLiteral("Bt_zagadal_net"));
  STEP(Key(form, Qt::Key_F1));
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
  STEP(Key(form, Qt::Key_Escape));
  QCOMPARE(Focused(), QStringLiteral("Bt_zagadal_net"));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_zagadal_1"));
}

// The child types part of a word, looks at the help and goes on typing: nothing typed before
// may be selected and then replaced.
void THelpTest::aWordTypedBeforeTheHelpGoesOnAfterIt() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(RejectFirstGuess(form));
  QCOMPARE(Focused(), QStringLiteral("Ed_sdayus"));
  STEP(TypeText(form, QStringLiteral("кот")));
  STEP(Key(form, Qt::Key_F1));
  STEP(Key(form, Qt::Key_Escape));
  QCOMPARE(Focused(), QStringLiteral("Ed_sdayus"));
  // A line edit that regains the focus as if by Tab selects its whole text, and the next letter
  // would replace it: the box would then hold "ик" instead of "котик".
  STEP(TypeText(form, QStringLiteral("ик")));
  QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Ed_sdayus"))->text(),
           QStringLiteral("котик"));
}

void THelpTest::keysDoNotReachTheCoveredScreen() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(RejectFirstGuess(form));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  STEP(Key(form, Qt::Key_F1));
  // Taken with the help already open, so that opening it is not counted as a change and only the
  // keys that follow are judged.
  const QMap<QString, QString> before = Snapshot(form);
  STEP(TypeText(form, QStringLiteral("кот")));
  // On the covered screen, Tab and then Space would reach and press Bt_sdayus_ok. The sequence
  // would therefore move the dialogue on if the keys got through.
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab,
                      Qt::Key_Space})
    STEP(Key(form, key));
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_sdayus"));
  QCOMPARE(Describe(before, Snapshot(form)), QString());
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
  STEP(Key(form, Qt::Key_Escape));
  QCOMPARE(Focused(), QStringLiteral("Ed_sdayus"));
  // The box must now hold exactly this word; letters that had leaked in under the help would stand
  // in front of it.
  STEP(TypeText(form, QStringLiteral("кот")));
  QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Ed_sdayus"))->text(), QStringLiteral("кот"));
}

void THelpTest::theHelpCoversAnInterludeAndUncoversTheQuestion() {
  // The store needs a question: with an empty tree, rejecting ёжик would give up at once and no
  // interlude would run.
  TWindowFixture fixture(OneNode);
  TForm1& form = fixture.Start();
  STEP(RejectFirstGuess(form));
  QVERIFY(TForm1Probe(form).InterludeRunning());
  STEP(Key(form, Qt::Key_F1));
  QVERIFY(Help(form)->isVisible());
  const QWidget* panel = TForm1Probe(form).Panels()[TForm1Probe(form).InterludeIndex()];
  QCOMPARE(form.childAt(panel->mapTo(&form, panel->rect().center()))->window(), &form);
  // childAt returns the topmost visible child at a point, so finding a descendant of the help at
  // the panel's centre shows that the help lies above the panel.
  QVERIFY(Help(form)->isAncestorOf(form.childAt(panel->mapTo(&form, panel->rect().center()))));
  // The interlude ends beneath the help: the screen changes to the question, but the help stays
  // open and keeps the focus.
  STEP(EndInterlude(form));
  QVERIFY(Help(form)->isVisible());
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_vopros"));
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
  STEP(Key(form, Qt::Key_Escape));
  // The control focused when F1 was pressed belongs to a screen that is now hidden, so the focus
  // goes to the new screen's first button instead of back to it.
  QCOMPARE(Focused(), QStringLiteral("Bt_vopros_da"));
  QCOMPARE(VisiblePanels(form), 0);
}

void THelpTest::theTextScrollsAndCannotBeEdited() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Key(form, Qt::Key_F1));
  QPlainTextEdit* memo = Memo(form);
  QVERIFY(memo);
  const QString text = memo->toPlainText();
  QScrollBar* bar = memo->verticalScrollBar();
  QVERIFY(bar->isVisible());
  // The text must be longer than the view, or the scrolling checks below would have nothing to
  // move.
  QVERIFY(bar->maximum() > 0);
  QCOMPARE(bar->value(), 0);
  STEP(Key(form, Qt::Key_PageDown));
  const int afterPageDown = bar->value();
  QVERIFY(afterPageDown > 0);
  STEP(TypeText(form, QStringLiteral("xyz")));
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) STEP(Key(form, key));
  QCOMPARE(memo->toPlainText(), text);
  // The scroll position stays from one showing to the next.
  STEP(Key(form, Qt::Key_Escape));
  STEP(Key(form, Qt::Key_F1));
  // Besides the hiding and showing, this covers the typing above: the letters, Backspace, Delete
  // and Return must not have scrolled the text either.
  QCOMPARE(bar->value(), afterPageDown);
}

// A read-only text shows no text cursor, blinking or not: the view with the focus is the view
// without it, and it stays the same for longer than a cursor's blink.
void THelpTest::theTextShowsNoCursor() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Key(form, Qt::Key_F1));
  QPlainTextEdit* memo = Memo(form);
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
  // A text cursor is drawn only in the active window, so without this the comparison could succeed
  // for the wrong reason.
  QVERIFY(memo->window()->isActiveWindow());
  const QImage focused = memo->viewport()->grab().toImage();
  // The flash time covers a full on and off cycle and can be zero or negative where blinking is
  // turned off, hence the lower bound. With 400 ms the loop looks every 100 ms, six times, which
  // spans one and a half cycles.
  const int blink = std::max(QApplication::cursorFlashTime(), 400);
  for (int frame = 1; frame <= 6; ++frame) {
    QTest::qWait(blink / 4);
    QVERIFY2(memo->viewport()->grab().toImage() == focused,
             qPrintable(QStringLiteral("the view changed by itself after %1 ms").arg(frame * blink / 4)));
  }
  // A cursor that does not blink would be the same in each frame above. Only a view without the
  // focus can reveal it.
  memo->clearFocus();
  QCOMPARE(Focused(), QStringLiteral("<nothing>"));
  QVERIFY2(memo->viewport()->grab().toImage() == focused, "the focus draws a cursor");
  memo->setFocus(Qt::OtherFocusReason);
  // And the first key that scrolls moves the text at once, not a cursor down the page.
  STEP(Key(form, Qt::Key_Down));
  // With a hidden cursor still at work, the first Down would move it to the second line and leave
  // the bar at 0.
  QCOMPARE(memo->verticalScrollBar()->value(), 1);
}

// Where the text stands after each step from the top: "top", "line" (one line down), "page"
// (more than a line), "end".
void THelpTest::keysAndTheWheelScrollTheText_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("places");
  // Places are counted from the top and not from the step before: the bar goes 1, 2, 1, and 2
  // already counts as "page". Both lists need the same length, as they are read by one index.
  QTest::newRow("arrows") << QStringList{"Down", "Down", "Up"} << QStringList{"line", "page", "line"};
  QTest::newRow("pages") << QStringList{"PgDown", "PgUp"} << QStringList{"page", "top"};
  QTest::newRow("space") << QStringList{"Space", "Shift+Space"} << QStringList{"page", "top"};
  QTest::newRow("ends") << QStringList{"End", "Home"} << QStringList{"end", "top"};
  QTest::newRow("wheel") << QStringList{"WheelDown", "WheelUp"} << QStringList{"page", "top"};
}

void THelpTest::keysAndTheWheelScrollTheText() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, places);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Key(form, Qt::Key_F1));
  QPlainTextEdit* memo = Memo(form);
  QScrollBar* bar = memo->verticalScrollBar();
  QCOMPARE(bar->value(), 0);
  for (int i = 0; i < steps.size(); ++i) {
    const QString& step = steps[i];
    if (step.startsWith(QStringLiteral("Wheel"))) {
      // A notch of a mouse wheel over the text, sent where the pointer is.
      const int delta = step == QStringLiteral("WheelDown") ? -120 : 120;
      const QPoint at = memo->viewport()->rect().center();
      QWheelEvent wheel(at, memo->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(memo->viewport(), &wheel);
    } else {
      // QKeySequence parses names such as "PgDown" or "Shift+Space", and the first combination
      // carries both key and modifiers. A misspelt name gives Key_unknown and fails on the next
      // line instead of sending a meaningless key.
      const QKeyCombination key = QKeySequence(step)[0];
      QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(step));
      STEP(Key(form, key.key(), key.keyboardModifiers()));
    }
    const int value = bar->value();
    // The order of the tests matters: the ends are recognised before "line", so in a text with a
    // single step to scroll, 1 would be reported as "end".
    const QString place = value == 0                ? QStringLiteral("top")
                          : value == bar->maximum() ? QStringLiteral("end")
                          : value == 1              ? QStringLiteral("line")
                                                    : QStringLiteral("page");
    QVERIFY2(place == places[i], qPrintable(QStringLiteral("after %1: %2 (at %3 of %4)")
                                                .arg(step, place)
                                                .arg(value)
                                                .arg(bar->maximum())));
  }
  QCOMPARE(Focused(), QStringLiteral("Memo_Help"));
}

void THelpTest::closingWithTheHelpShownClosesTheWindow() {
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  STEP(Key(form, Qt::Key_F1));
  // close() returns true only if the window accepted the closing, so the open help must not hold
  // it back or use it up by hiding itself.
  QVERIFY(form.close());
  QVERIFY(!form.isVisible());
}

KUBYRKA_TEST_MAIN(THelpTest)
#include "help_test.moc"
