// dialogue_support.cpp: a started window in a temporary current folder, and the player's steps.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>

#include "engine/word_tree.h"
#include "ui/controls.h"

namespace {

// Names Snapshot looks up in the form. A name with no matching label leaves its key out of the map
// instead of failing the test.
const char* const LabelNames[] = {"Lb_Otvet",   "Lb_tek_vopros",      "Lb_slovo_1",
                                  "Lb_slovo_2", "Lb_vopros",          "Lb_vopros_proverka",
                                  "Lb_slovo_proverka_da", "Lb_slovo_proverka_net"};
const char* const EditNames[] = {"Ed_sdayus", "Ed_vopros", "Ed_slovo_2"};

// Max is deduced from the argument, so one helper serves short strings of different capacities.
template <std::size_t Max>
QString Text(const TShortString<Max>& text) {
  return QString::fromStdString(text.Utf8());
}

}  // namespace

QString StoreToText(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  // The TBytes argument selects the engine's overload, so this call does not recurse.
  return QString::fromStdString(::StoreToText(TBytes(data, data + bytes.size())));
}

// The old folder is stored before the body changes it, so the destructor can return there.
TWindowFixture::TWindowFixture() : FPreviousFolder(QDir::currentPath()) {
  QVERIFY(FDir.isValid());
  QVERIFY(QDir::setCurrent(FDir.path()));
}

// The delegated constructor has already made the temporary folder current, so the relative file
// name below lands inside it.
TWindowFixture::TWindowFixture(std::string_view storeLines) : TWindowFixture() {
  const TBytes store = StoreFromText(storeLines);
  QFile file(QStringLiteral("Voprosy.vpr"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  // write returns the number of bytes taken, or -1 on an error, so the comparison also catches a
  // partial write. The file closes when the constructor ends, before Start can open the window on
  // it.
  QCOMPARE(file.write(reinterpret_cast<const char*>(store.data()), qint64(store.size())),
           qint64(store.size()));
}

// The window goes first, while its folder is still current. The folder is then left before FDir,
// destroyed after this body, removes it.
TWindowFixture::~TWindowFixture() {
  Stop();
  QDir::setCurrent(FPreviousFolder);
}

TForm1& TWindowFixture::Start(const std::function<void(TForm1&)>& beforeShow) {
  FWindow = std::make_unique<TForm1>(StoreFileName, *Files);
  if (beforeShow) beforeShow(*FWindow);
  FWindow->show();
  FWindow->activateWindow();
  [&] { QTRY_VERIFY(TForm1Probe(*FWindow).StartedUp()); }();
  // The start-up's error box comes from the event loop, once the activation is done.
  QCoreApplication::processEvents();
  // An error box shown at start-up took the activation; a window manager would give it back.
  if (!FWindow->isActiveWindow()) {
    FWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(FWindow.get())) qWarning("the window was not activated");
  }
  return *FWindow;
}

// After this Running() is false and Form() must not be called until the next Start.
void TWindowFixture::Stop() { FWindow.reset(); }

QByteArray TWindowFixture::StoreBytes() const {
  QFile file(QDir(FDir.path()).filePath(QStringLiteral("Voprosy.vpr")));
  // A missing or unreadable file gives the same empty array as an empty store.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ShownScreen(TForm1& form) {
  QString shown;
  for (QWidget* screen : TForm1Probe(form).Screens()) {
    // isVisibleTo asks whether the screen would show if the form did, so the answer does not
    // depend on the form itself being shown.
    const bool visible = screen->isVisibleTo(&form);
    if (visible != screen->isEnabled()) {
      // qFail only records the failure. QFAIL would add a return without a value, which does not
      // fit this function, so the return is written out.
      QTest::qFail(qPrintable(screen->objectName() + QStringLiteral(" is visible xor enabled")),
                   __FILE__, __LINE__);
      return {};
    }
    if (!visible) continue;
    if (!shown.isEmpty()) {
      QTest::qFail(qPrintable(QStringLiteral("two screens shown: %1 and %2")
                                  .arg(shown, screen->objectName())),
                   __FILE__, __LINE__);
      return {};
    }
    shown = screen->objectName();
  }
  if (shown.isEmpty()) QTest::qFail("no screen is shown", __FILE__, __LINE__);
  return shown;
}

int VisiblePanels(TForm1& form) {
  int visible = 0;
  for (QWidget* panel : TForm1Probe(form).Panels()) visible += panel->isVisibleTo(&form) ? 1 : 0;
  return visible;
}

void ClickAt(TForm1& form, const QString& name) {
  auto* button = form.findChild<QAbstractButton*>(name);
  QVERIFY2(button, qPrintable(name));
  QVERIFY2(button->isVisible(), qPrintable(name + QStringLiteral(" is not visible")));
  const QPoint at = button->mapTo(&form, button->rect().center());
  // The event goes to the native window, not to the button, so Qt's own hit test picks the
  // receiver. The form must have been shown for that window to exist.
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  // A button's handler runs from the event loop.
  QCoreApplication::processEvents();
}

void Press(TForm1& form, const QString& name) {
  auto* button = form.findChild<QAbstractButton*>(name);
  QVERIFY2(button, qPrintable(name));
  QVERIFY2(button->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
  const QPoint at = button->mapTo(&form, button->rect().center());
  // childAt gives the topmost visible child at the point, so a covered or hidden button fails here
  // before any click is sent.
  QCOMPARE(form.childAt(at), button);
  ClickAt(form, name);
}

namespace {

void PlayStep(TForm1& form, const QString& step) {
  static const QMap<QString, Qt::Key> keys = {
      {QStringLiteral("F1"), Qt::Key_F1},         {QStringLiteral("F2"), Qt::Key_F2},
      {QStringLiteral("F4"), Qt::Key_F4},         {QStringLiteral("Esc"), Qt::Key_Escape},
      {QStringLiteral("F11"), Qt::Key_F11},
      {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Backtab"), Qt::Key_Backtab},
      {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Space"), Qt::Key_Space}};
  if (step == QLatin1String("timer")) {
    STEP(EndInterlude(form));
  } else if (step.startsWith(QLatin1String("type:"))) {
    STEP(TypeText(form, step.mid(5)));
  } else if (step.startsWith(QLatin1String("key:"))) {
    const QString key = step.mid(4);
    QVERIFY2(keys.contains(key), qPrintable(QStringLiteral("no such key: ") + step));
    STEP(Key(form, keys.value(key)));
  } else if (step.startsWith(QLatin1String("set "))) {
    const QString name = step.mid(4).section(QLatin1Char('='), 0, 0);
    const QString text = step.section(QLatin1Char('='), 1);
    if (auto* label = form.findChild<QLabel*>(name)) {
      label->setText(text);
    } else {
      auto* edit = form.findChild<QLineEdit*>(name);
      QVERIFY2(edit, qPrintable(QStringLiteral("nothing to set: ") + name));
      edit->setText(text);
    }
  } else if (step.startsWith(QLatin1String("Ed_"))) {
    const QString name = step.section(QLatin1Char('='), 0, 0);
    QVERIFY2(QApplication::focusWidget(), "nothing has the focus");
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
    STEP(TypeText(form, step.section(QLatin1Char('='), 1)));
  } else {
    QVERIFY2(step.startsWith(QLatin1String("Bt_")), qPrintable(QStringLiteral("no such step: ") + step));
    STEP(Press(form, step));
  }
}

}  // namespace

void Play(TForm1& form, const QString& steps) {
  for (const QString& part : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // The spaces after a comma only separate; a typed text keeps its own at its end.
    QString trimmed = part;
    while (!trimmed.isEmpty() && trimmed.front().isSpace()) trimmed.remove(0, 1);
    // Only type: keeps spaces at its end: "type:кот " types four characters, while "Ed_vopros=кот
    // " types three.
    if (!trimmed.startsWith(QLatin1String("type:"))) trimmed = trimmed.trimmed();
    if (trimmed.isEmpty()) continue;
    PlayStep(form, trimmed);
    if (QTest::currentTestFailed()) {
      qWarning("step failed: %s", qPrintable(trimmed));
      return;
    }
  }
}

void RejectFirstGuess(TForm1& form) { Play(form, QString::fromUtf8(RejectFirstGuessSteps)); }

void TeachUpToCheck(TForm1& form) {
  // The lesson's steps start from the screen the rejected guess leads to, so they are not played
  // if that part failed.
  STEP(RejectFirstGuess(form));
  Play(form, QString::fromUtf8(FirstLessonSteps));
}

void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(form.windowHandle(), key, modifiers);
  QCoreApplication::processEvents();
}

void TypeText(TForm1& form, const QString& text) {
  // One key per character, surrogate pairs together; QTest::keyClicks sends Latin-1 only.
  for (qsizetype at = 0; at < text.size();) {
    // A character outside the basic plane takes two UTF-16 units, so U+1F600 is sent as one event
    // and `at` moves from 0 to 2. A high surrogate at the very end counts as one unit, which keeps
    // mid within the text.
    const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    // The key code is unknown on purpose: the text alone carries the character, Cyrillic included.
    QTest::sendKeyEvent(QTest::Click, form.windowHandle(), Qt::Key_unknown, text.mid(at, length),
                        Qt::NoModifier);
    at += length;
  }
}

void EndInterlude(TForm1& form) {
  // A timer step played when no interlude is running fails here instead of forcing the dialogue
  // onward.
  QVERIFY(TForm1Probe(form).InterludeRunning());
  TForm1Probe(form).EndInterlude();
}

QMap<QString, QString> Snapshot(TForm1& form) {
  const TGuessGame& game = TForm1Probe(form).Game();
  QMap<QString, QString> state;
  state[QStringLiteral("CurrentWord")] = Text(game.CurrentWord());
  state[QStringLiteral("CurrentNode")] = QString::number(game.CurrentNode());
  state[QStringLiteral("NextNode")] = QString::number(game.NextNode());
  state[QStringLiteral("WrongGuess")] = QString::number(game.WrongGuess());
  state[QStringLiteral("LastAnswerYes")] = QString::number(game.LastAnswerYes());
  state[QStringLiteral("PlayerWord")] = Text(game.PlayerWord());
  state[QStringLiteral("PlayerQuestion")] = Text(game.PlayerQuestion());
  state[QStringLiteral("PlayerNoWord")] = Text(game.PlayerNoWord());
  state[QStringLiteral("NodeCount")] = QString::number(game.Tree().NodeCount());
  QFile store(QString::fromStdString(game.Tree().StorePath()));
  state[QStringLiteral("StoreBytes")] = QString::number(store.size());
  for (const char* name : LabelNames)
    if (auto* label = form.findChild<QLabel*>(QLatin1String(name)))
      state[QLatin1String(name)] = label->text();
  for (const char* name : EditNames)
    if (auto* edit = form.findChild<QLineEdit*>(QLatin1String(name)))
      state[QLatin1String(name)] = edit->text();
  // The lines that say what a teaching screen's box still wants, those shown.
  QStringList missing;
  for (const char* name : {"Label169", "Label170", "Label171"})
    if (auto* label = form.findChild<QLabel*>(QLatin1String(name)); label && label->isVisible())
      missing << QLatin1String(name);
  state[QStringLiteral("Missing")] = missing.join(QLatin1Char(' '));
  state[QStringLiteral("Panels")] = QString::number(VisiblePanels(form));
  state[QStringLiteral("Timer1")] = QString::number(TForm1Probe(form).InterludeRunning());
  return state;
}

// `before` is a copy, so the caller's snapshot stays as it was and can serve for several
// comparisons.
QMap<QString, QString> Apply(QMap<QString, QString> before, const QString& changes) {
  for (const QString& change : changes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype equals = change.indexOf(QLatin1Char('='));
    // The name is trimmed but the value is kept exactly: "NextNode=1; PlayerWord= кот" sets "1"
    // and " кот". A misspelled name adds a new key, which Describe then reports as missing from
    // the actual state unless its value is empty.
    before[change.left(equals).trimmed()] = change.mid(equals + 1);
  }
  return before;
}

// An empty result means that each expected field matches. Keys found only in `actual` are not
// reported, and a key it lacks reads as empty text. With NodeCount expected as 1 and found as 0
// the result is "NodeCount: expected '1', got '0'". The three-argument arg fills its places in one
// pass, so a '%1' inside a value stays as it is.
QString Describe(const QMap<QString, QString>& expected, const QMap<QString, QString>& actual) {
  QStringList differences;
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    if (actual.value(it.key()) != it.value())
      differences << QStringLiteral("%1: expected '%2', got '%3'")
                         .arg(it.key(), it.value(), actual.value(it.key()));
  return differences.join(QStringLiteral("; "));
}
