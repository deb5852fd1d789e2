// main_window.h: the main window Form1: the screens, the flow between them, the interludes and the help.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/guess_game.h"
#include "engine/word_tree.h"
#include "ui/one_shot_timer.h"

class TEdit;
class TLabel;

// The one window of the program. It owns the word tree and the game for the whole run, builds
// every screen from its table, shows exactly one dialogue screen at a time and moves between
// them along the flow table, one row per button.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  static constexpr int ClientWidth = 479;
  static constexpr int ClientHeight = 391;
  static constexpr int InterludeMs = 7500;
  static constexpr int InterludeCount = 16;

  // One row of the flow: on `Screen`, the button `Button` runs its click handler (the effect
  // before the change), then the window shows `Next`, or closes when Next is null. A handler
  // that starts an interlude keeps the screen: the interlude's timer moves on.
  struct TFlowRow {
    const char* Screen;
    const char* Button;
    void (TForm1::*Click)();
    const char* Next;
  };
  static std::span<const TFlowRow> FlowRows();

  // `storePath` is the store file, "Voprosy.vpr" in the current folder for the program.
  explicit TForm1(std::string storePath = StoreFileName, TStoreFiles& files = SystemFiles(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // The window's own events.
  void Form_Activate();
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void FormClose();
  void Timer1Timer();

  // One handler per button: the effect its flow row names ("none" leaves the body empty).
  void Bt_igra_da_Click() {}
  void Bt_igra_net_Click() {}
  void Bt_zagadal_da_Click() { ShowGuess(); }
  void Bt_zagadal_net_Click() {}
  void Bt_zagadyvaj_da_Click() { ShowGuess(); }
  void Bt_zagadyvaj_net_Click() {}
  void Bt_igrat_dalshe_da_Click() { Game->NewGame(); }
  void Bt_igrat_dalshe_net_Click() {}
  void Bt_egik_da_Click() { Game->NewGame(); }
  void Bt_egik_net_Click();
  void Bt_vopros_da_Click();
  void Bt_vopros_net_Click();
  void Bt_ugadal_1_da_Click() { Game->NewGame(); }
  void Bt_ugadal_1_net_Click() {}
  void Bt_devchonka_da_Click() { Game->NewGame(); }
  void Bt_devchonka_net_Click() {}
  void Bt_zagadal_2_da_Click() { ShowGuess(); }
  void Bt_zagadal_2_net_Click() {}
  void Bt_sdayus_ok_Click();
  void Bt_neznayu_da_Click() { Game->NewGame(); }
  void Bt_neznayu_net_Click() {}
  void Bt_fantaser_da_Click() { Game->NewGame(); }
  void Bt_fantaser_net_Click() {}
  void Bt_kosmonavt_da_Click();
  void Bt_kosmonavt_net_Click() {}
  void Bt_nu_i_ladno_da_Click() { Game->NewGame(); }
  void Bt_nu_i_ladno_net_Click() {}
  void Bt_pomogi_ok_Click();
  void Bt_slovo_2_ok_Click();
  void Bt_proverka_da_Click() { Game->CommitLesson(); }
  void Bt_proverka_net_Click() {}
  void Bt_kulak_da_Click() {}
  void Bt_kulak_net_Click() {}
  void Bt_spasibo_da_Click() { Game->NewGame(); }
  void Bt_spasibo_net_Click() {}

  // Hides and disables the screen shown, shows and enables `next` and gives it the focus.
  void ShowScreen(QWidget* next);
  // Picks one of the 16 panels at random and shows it over the guess screen.
  void ChooseInterlude();

  // For tests and the review program: the state the dialogue shows.
  const TGuessGame& GameState() const noexcept { return *Game; }
  const TWordTree& TreeState() const noexcept { return *Tree; }
  TOneShotTimer& Timer() noexcept { return Timer1; }
  QWidget* Screen(const char* name) const;
  QWidget* CurrentScreen() const noexcept { return FCurrentScreen; }
  const std::vector<QWidget*>& Screens() const noexcept { return FScreens; }
  const std::array<QWidget*, InterludeCount>& InterludePanels() const noexcept { return Panels; }
  int InterludeIndex = -1;  // the panel picked last; nothing reads it
  bool InterludeRunning() const noexcept { return Timer1.Enabled(); }
  bool StartedUp() const noexcept { return Started; }
  // Re-seeds the interlude choice, so that a test or the review program can repeat a run.
  void SeedInterludes(std::uint32_t seed) { Random.seed(seed); }

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  template <class T>
  T* Find(const char* name) const;
  void WireFlow();
  void Press(const TFlowRow& row);
  void ShowGuess();
  void ShowOnly(QWidget* screen);
  void GiveFocus(QWidget* target);
  void SetGuessScreenActive(bool active);
  static std::string Typed(const TEdit* edit);

  std::unique_ptr<TWordTree> Tree;
  std::unique_ptr<TGuessGame> Game;
  TOneShotTimer Timer1;
  std::mt19937 Random;
  bool Started = false;

  std::vector<QWidget*> FScreens;  // the 19 dialogue screens, in order of creation
  QWidget* FCurrentScreen = nullptr;
  std::vector<std::pair<QWidget*, QWidget*>> FFocusTargets;  // screen, the widget it focuses
  std::vector<QWidget*> FGuessControls;  // GrBx_egik's own buttons, covered by an interlude
  QPointer<QWidget> FFocusBeforeHelp;
  // The key press the preview handled last, until a key is released: the same event object
  // travels on from the window to the focus widget and its parents.
  struct TSeenKey {
    const QEvent* Event = nullptr;
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
  } FSeenKey;

  QWidget* GrBx_priglashenie = nullptr;
  QWidget* GrBx_egik = nullptr;
  QWidget* GrBx_vopros = nullptr;
  QWidget* GrBx_Help = nullptr;
  QWidget* Memo_Help = nullptr;
  std::array<QWidget*, InterludeCount> Panels{};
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
};
