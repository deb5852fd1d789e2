// dialogue_support.h: a started window in a temporary current folder, and the steps a player
// takes in it (clicks, keys and typing through the window, as real input arrives).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string_view>

#include "tests/engine/test_support.h"
#include "tests/engine/tree_fixture.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/form1_probe.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"

// The tests' entry: the program's own application object and Tahoma, as the program has them.
#define KUBYRKA_TEST_MAIN(TestObject)                  \
  int main(int argc, char** argv) {                    \
    TKubyrkaApplication application(argc, argv);       \
    InitFonts();                                       \
    TestObject test;                                   \
    QTEST_SET_MAIN_SOURCE_PATH                         \
    return QTest::qExec(&test, argc, argv);            \
  }

// Leaves the calling test function when a helper has failed.
#define STEP(call)                              \
  do {                                          \
    call;                                       \
    if (QTest::currentTestFailed()) return;     \
  } while (false)

// Watches every error box for as long as it lives (SetErrorBoxObserver), and stops watching
// however the test leaves: a failed check that returns early leaves no observer for the next test.
class TErrorBoxWatch {
public:
  explicit TErrorBoxWatch(TErrorBoxObserver observer) { SetErrorBoxObserver(std::move(observer)); }
  ~TErrorBoxWatch() { SetErrorBoxObserver({}); }
  TErrorBoxWatch(const TErrorBoxWatch&) = delete;
  TErrorBoxWatch& operator=(const TErrorBoxWatch&) = delete;
};

// A store file's records as fixture lines (see StoreFromText in tests/engine/test_support.h).
QString StoreToText(const QByteArray& bytes);

// A temporary folder made the current one for the test's lifetime, with a window in it.
class TWindowFixture {
public:
  // No store file: the game creates an empty one.
  TWindowFixture();
  // Voprosy.vpr written first from fixture lines (see StoreFromText); "" gives an empty file.
  explicit TWindowFixture(std::string_view storeLines);
  ~TWindowFixture();
  TWindowFixture(const TWindowFixture&) = delete;
  TWindowFixture& operator=(const TWindowFixture&) = delete;

  // Creates Form1, shows it and waits until its first activation has run the start-up sequence.
  // `beforeShow` sees the window built and not yet shown, as the program's entry does.
  TForm1& Start(const std::function<void(TForm1&)>& beforeShow = {});
  TForm1& Form() { return *FWindow; }
  // The file layer the window is made with (before Start).
  TStoreFiles* Files = &SystemFiles();
  bool Running() const { return FWindow != nullptr; }
  void Stop();
  QString Folder() const { return FDir.path(); }
  QByteArray StoreBytes() const;

private:
  QTemporaryDir FDir;
  QString FPreviousFolder;
  std::unique_ptr<TForm1> FWindow;
};

// The one dialogue screen shown: visible and enabled, every other hidden and disabled. Fails
// the test and returns an empty name otherwise.
QString ShownScreen(TForm1& form);
int VisiblePanels(TForm1& form);

// A left click at the centre of the button named `name`, delivered to the window at that
// point, so that whatever lies on top there receives it. Fails unless the button is visible.
void ClickAt(TForm1& form, const QString& name);
// A button of the shown screen, which must be enabled and not covered.
void Press(TForm1& form, const QString& name);
// The dialogue tests' one step language: steps separated by commas, each one of
//   Bt_x          presses the button Bt_x of the shown screen (Press)
//   timer         the interlude's timer runs out (EndInterlude)
//   type:TEXT     types TEXT into whatever has the focus (TEXT has no comma; spaces at its end
//                 are typed too)
//   Ed_x=TEXT     types TEXT into the text box Ed_x, which must have the focus
//   set Lb_x=TEXT sets a label's or a text box's text beforehand, as the program would
//   key:NAME      presses a key: F1, F2, F4, F11, Esc, Tab, Backtab, Return, Space
// e.g. Play(form, "Bt_igra_da, Bt_zagadal_da, Bt_egik_net, timer, key:F2"). Stops at the first
// step that fails, failing the test.
void Play(TForm1& form, const QString& steps);
// The opening of a game: "Д А" on the greeting and on "think of a word", then "Н Е Т" on the
// first guess, ёжик.
inline constexpr const char* RejectFirstGuessSteps = "Bt_igra_da, Bt_zagadal_da, Bt_egik_net";
void RejectFirstGuess(TForm1& form);
// After RejectFirstGuess on an empty store, a first lesson up to the check screen: the player's
// word "кот", the question "Он мяукает?" and "ёжик" for НЕТ, typed and confirmed; "Д А" on
// GrBx_proverka is left to the test.
inline constexpr const char* FirstLessonSteps =
    "type:кот, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, type:Он мяукает?, Bt_pomogi_ok, "
    "type:ёжик, Bt_slovo_2_ok";
void TeachUpToCheck(TForm1& form);
// Keys and text go to the window and from there to the focus widget.
void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(TForm1& form, const QString& text);
// Ends a running interlude as its timer's event does.
void EndInterlude(TForm1& form);

// The state the dialogue shows: the game's fields, the store's record count, the changing
// labels and text boxes, the visible interlude panels and the timer.
QMap<QString, QString> Snapshot(TForm1& form);
// `changes` as "Field=value;Field=value"; Apply returns `before` with them made.
QMap<QString, QString> Apply(QMap<QString, QString> before, const QString& changes);
QString Describe(const QMap<QString, QString>& expected, const QMap<QString, QString>& actual);
