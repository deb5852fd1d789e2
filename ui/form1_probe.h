// form1_probe.h: what tests and the review program see inside Form1 beyond its widgets.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/guess_game.h"
#include "engine/word_tree.h"
#include "ui/main_window.h"

// A view of one window's inner state, and the few steps a test or the review program takes
// that a player cannot: showing any screen, ending an interlude early, repeating a random run.
class TForm1Probe {
public:
  using TFlowRow = TForm1::TFlowRow;

  // A probe sees the window whole: it first builds what the window builds after its first frame.
  explicit TForm1Probe(TForm1& form) : FForm(form) { FForm.BuildRest(); }

  static std::span<const TFlowRow> FlowRows() { return TForm1::FlowRows(); }

  const TGuessGame& Game() const { return *FForm.FGame; }
  TOneShotTimer& Timer1() const { return FForm.Timer1; }
  bool InterludeRunning() const { return FForm.InterludeRunning(); }
  int InterludeIndex() const { return FForm.InterludeIndex; }
  bool StartedUp() const { return FForm.FStarted; }

  // The 19 dialogue screens in order of creation, and the interlude panels by number.
  const std::vector<QWidget*>& Screens() const { return FForm.FScreens; }
  QWidget* Screen(const char* name) const { return FForm.Screen(name); }
  QWidget* CurrentScreen() const { return FForm.FCurrentScreen; }
  const std::array<QWidget*, TForm1::InterludeCount>& Panels() const { return FForm.FPanels; }

  void StartUp() { FForm.StartUp(); }
  void ShowScreen(QWidget* screen) { FForm.ShowScreen(screen); }
  // Ends a running interlude as its timer's event does, and runs the row it queues.
  void EndInterlude() {
    emit FForm.Timer1.Timer();
    QCoreApplication::processEvents();
  }
  // Gives the game a whole lesson, as the three teaching boxes would, for a test that shows the
  // check screen without typing.
  void SetLesson(const char* word, const char* question, const char* noWord) {
    FForm.FGame->SetPlayerWord(word);
    FForm.FGame->SetPlayerQuestion(question);
    FForm.FGame->SetPlayerNoWord(noWord);
  }
  // Re-seeds the interlude choice, so that a run can be repeated.
  void SeedInterludes(std::uint32_t seed) { FForm.FRandom.seed(seed); }

private:
  TForm1& FForm;
};
