// main_window.h: the main window Form1: the screens, the flow between them, the interludes and the help.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/store_files.h"
#include "ui/client_size.h"
#include "ui/element_table.h"
#include "ui/one_shot_timer.h"

class QWindow;
class TEdit;
class TGuessGame;
class TLabel;
class TWordTree;

// The one window of the program. It owns the word tree and the game for the whole run, builds
// every screen from its table, shows exactly one dialogue screen at a time and moves between
// them along the flow table. Tests and the review program look inside through TForm1Probe.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  static constexpr int ClientWidth = GameClientWidth;
  static constexpr int ClientHeight = GameClientHeight;
  static constexpr int InterludeMs = ::InterludeMs;
  static constexpr int InterludeCount = 16;

  // The program's window, on the store file "Voprosy.vpr" in the current folder.
  TForm1();
  // A window on the store file `storePath`, for tests and the review program.
  explicit TForm1(std::string storePath, TStoreFiles& files = SystemFiles(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // Whether the program holds the store's lock (TStoreLock) for its run; set before the window
  // is first shown, which loads the store.
  void SetStoreLockHeld(bool held);

  // The factor of the window's scale that the program started with, and the rule for the one
  // full screen takes: the scale at which the window fills a monitor of `monitor` device pixels
  // at the desktop's own scale `desktopScale`. Without a rule full screen keeps the window's.
  using TFullScreenRule = std::function<double(QSize monitor, double desktopScale)>;
  void SetScales(double windowFactor, TFullScreenRule fullScreen);
  // Shows the window in full screen (the window manager's full-screen state), the game in the
  // middle of the monitor at the full-screen scale on the window's own colour, or back as the
  // window at its own scale. The screen shown, the texts typed and the focus stay as they were.
  // F11 switches between the two.
  void SetFullScreen(bool fullScreen);

  // A screen reader reads an interlude's words at its own pace, longer than the interlude lasts:
  // while one runs, it lasts at least `ms` from its start.
  void LengthenInterlude(int ms) { Timer1.LastAtLeast(ms); }

  // Starts decoding the pictures of the first frame on threads of their own. Call once the
  // application object exists and before the fonts are loaded, so that the two overlap.
  static void PrefetchFirstFrame();

signals:
  // `screen` has just become the one dialogue screen shown: the greeting at start-up, then the
  // screen after every step of the flow, the question after an interlude included.
  void ScreenShown(QWidget* screen);
  // An interlude has begun: `panel` now covers the guess screen.
  void InterludeShown(QWidget* panel);
  // F1 has shown the help, or Esc hidden it.
  void HelpShown(bool shown);
  // A key press the window has seen, after it has handled it.
  void KeyDown(int key);
  // The window's first frame has been painted and flushed: what the window needs soon, but not
  // for that frame, may start now (the voice, the icon, the running game's channel). Emitted once,
  // before the elements the first frame did not need are built.
  void FirstFramePainted();
  // Every element of the tables exists now: the screens, panels and help that the first frame
  // did not need have been built, right after it (or before the first input that came sooner).
  void ElementsBuilt();

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  friend class TForm1Probe;

  // What a handler tells the flow: go on to its row's Next, or stay on the screen shown; and,
  // when it failed, the error box's text (a store that could not be read or written). A failed
  // handler stays, so that the player may try again.
  struct TOutcome {
    enum TStep { Next, Stay };
    TOutcome(TStep step) : Step(step) {}  // a handler that cannot fail returns its step
    static TOutcome Failed(std::string error) {
      TOutcome failed(Stay);
      failed.Error = std::move(error);
      return failed;
    }
    TStep Step;
    std::string Error;
  };

  // One row of the flow: on `Screen`, `Control` (a button, or Timer1 for the end of the
  // interlude) runs `Click`, the effect before the change (none when null); unless the effect
  // says Stay, the window then shows `Next`, or closes when Next is null.
  struct TFlowRow {
    const char* Screen;
    const char* Control;
    TOutcome (TForm1::*Click)();
    const char* Next;
  };
  static std::span<const TFlowRow> FlowRows();

  // The window's own events.
  TOutcome Form_Activate();
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void FormClose();
  TOutcome Timer1Timer();
  // F11: full screen, or the window again.
  void FullScreenKey();

  // The handlers of the buttons whose row has an effect.
  TOutcome Bt_zagadal_da_Click() { return ShowGuess(); }
  TOutcome Bt_zagadyvaj_da_Click() { return ShowGuess(); }
  TOutcome Bt_igrat_dalshe_da_Click() { return NewGame(); }
  TOutcome Bt_egik_da_Click() { return NewGame(); }
  TOutcome Bt_egik_net_Click();
  TOutcome Bt_vopros_da_Click();
  TOutcome Bt_vopros_net_Click();
  TOutcome Bt_ugadal_1_da_Click() { return NewGame(); }
  TOutcome Bt_devchonka_da_Click() { return NewGame(); }
  TOutcome Bt_zagadal_2_da_Click() { return ShowGuess(); }
  TOutcome Bt_sdayus_ok_Click();
  TOutcome Bt_neznayu_da_Click() { return NewGame(); }
  TOutcome Bt_fantaser_da_Click() { return NewGame(); }
  TOutcome Bt_kosmonavt_da_Click();
  TOutcome Bt_nu_i_ladno_da_Click() { return NewGame(); }
  TOutcome Bt_pomogi_ok_Click();
  TOutcome Bt_slovo_2_ok_Click();
  TOutcome Bt_proverka_da_Click();
  TOutcome Bt_spasibo_da_Click() { return NewGame(); }

  // The only code that hides and shows screens: hides and disables every other screen, shows
  // and enables `next` and gives the focus to the first control of its tab order.
  void ShowScreen(QWidget* next);
  // Picks one of the 16 panels at random and shows it over the guess screen.
  void ChooseInterlude();

  template <class T>
  T* Find(const char* name) const;
  QWidget* Screen(const char* name) const;
  void WireFlow();
  void Press(const TFlowRow& row, QWidget* from, QWidget* next);
  // Runs the start-up sequence once; its error is shown once the event that ran it is done.
  void StartUp();
  // The one place an error reaches the player: the standard error box over the window.
  void ShowError(const std::string& error);
  bool InterludeRunning() const noexcept { return Timer1.Enabled(); }
  void ShowStartScreen();
  // Builds the content of a screen, or of the help, from its row.
  void BuildContent(QWidget* screen);
  // Builds everything the first frame does not show: the other screens, the interlude panels
  // and the help. Runs once, right after the first frame or before the first input.
  void BuildRest();
  TOutcome NewGame();
  TOutcome ShowGuess();
  void GiveFocus(QWidget* target);
  void SetGuessScreenActive(bool active);
  static std::string Typed(const TEdit* edit);
  // The typed text held no letter: the screen stays, says what is missing in a line of its own
  // and gives the box the focus again.
  TOutcome AskAgainFor(TLabel* missing, TEdit* box);

  std::unique_ptr<TWordTree> FTree;
  std::unique_ptr<TGuessGame> FGame;
  TOneShotTimer Timer1;
  std::mt19937 FRandom;
  bool FStarted = false;
  bool FFirstFramePainted = false;
  bool FBuildPosted = false;
  bool FBuilt = false;
  int InterludeIndex = -1;  // the panel picked last, the one the interlude shows

  std::vector<QWidget*> FScreens;       // the 19 dialogue screens, in order of creation
  std::vector<QWidget*> FFocusTargets;  // for each screen, the first control of its tab order
  QWidget* FCurrentScreen = nullptr;
  std::vector<QWidget*> FGuessControls;  // GrBx_egik's own buttons, covered by an interlude
  QPointer<QWidget> FFocusBeforeHelp;
  QPointer<QWindow> FKeyWindow;  // where key presses enter the window, watched by eventFilter
  double FWindowFactor = 1.0;
  double FFactor = 1.0;  // the factor the window is drawn at now
  TFullScreenRule FFullScreenRule;
  std::vector<std::pair<QWidget*, QPoint>> FHomes;  // the window's own children and their places

  QWidget* GrBx_priglashenie = nullptr;
  QWidget* GrBx_egik = nullptr;
  QWidget* GrBx_vopros = nullptr;
  QWidget* GrBx_Help = nullptr;
  QWidget* Memo_Help = nullptr;
  std::array<QWidget*, InterludeCount> FPanels{};  // by number, the number ChooseInterlude draws
  TLabel* Lb_Otvet = nullptr;
  TLabel* Lb_tek_vopros = nullptr;
  TLabel* Lb_slovo_1 = nullptr;
  TLabel* Lb_slovo_2 = nullptr;
  TLabel* Lb_vopros = nullptr;
  TLabel* Lb_vopros_proverka = nullptr;
  TLabel* Lb_slovo_proverka_da = nullptr;
  TLabel* Lb_slovo_proverka_net = nullptr;
  TEdit* Ed_sdayus = nullptr;
  TEdit* Ed_vopros = nullptr;
  TEdit* Ed_slovo_2 = nullptr;
  // The lines that say a box still wants its word or question, one on each teaching screen
  // with a box; hidden whenever a screen is shown.
  TLabel* Label169 = nullptr;  // GrBx_sdayus: the word
  TLabel* Label170 = nullptr;  // GrBx_pomogi: the question
  TLabel* Label171 = nullptr;  // GrBx_slovo_2: the НЕТ word
};
