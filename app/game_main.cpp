// game_main.cpp: the program's start, from the command line to the event loop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_main.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "desktop/quit_signals.h"
#include "desktop/running_game.h"
#include "desktop/session.h"
#include "desktop/window_scale.h"
#include "engine/store_lock.h"
#include "ui/fonts.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"
#include "voice/host_voice.h"

namespace {

// What the player is told, once at the start, of where the words are kept; empty when they stay
// in the folder the game was started in.
QString WordsPlaceText(const TWordsFolder& words) {
  const QString folder = QString::fromStdString(words.Folder);
  if (words.Place == TWordsPlace::Nowhere) {
    const QString why = QString::fromStdString(words.Error);
    return (folder.isEmpty()
                ? QStringLiteral("Кубырке негде хранить свои слова: %1.").arg(why)
                : QStringLiteral("Кубырке негде хранить свои слова: в папку «%1» нельзя "
                                 "записать (%2).")
                      .arg(folder, why)) +
           QStringLiteral(" Играть можно, но новые слова Кубырка запомнит только до конца игры.");
  }
  if (words.Place == TWordsPlace::DataFolder && !words.Started.empty()) {
    return QStringLiteral("В папке «%1» нельзя хранить слова, поэтому Кубырка хранит их в папке "
                          "«%2».")
        .arg(QString::fromStdString(words.Started), folder);
  }
  return {};
}

}  // namespace

int GameMain(int argc, char** argv, const std::function<void(TForm1&)>& made) {
  if (!HasGraphicalSession(argc, argv)) {
    std::fputs(NoGraphicalSessionMessage(), stderr);
    return 1;
  }
  TCommandLine options;
  options.Read(argc, argv);
  // Qt fixes the scale when the application object is made.
  ApplyWindowScale(options.Scale(), options.ScaleForced());
  TKubyrkaApplication application(argc, argv);
  ForgetWindowScale();
  options.Check(QCoreApplication::arguments());
  // The words stay in the store the player sees: the current folder's, else the data folder's,
  // which the player is told of; where no folder takes them, the game plays and keeps nothing.
  const TWordsFolder words = EnterWordsFolder(StoreFileName);
  const bool keepsWords = words.Place != TWordsPlace::Nowhere;
  if (const QString told = WordsPlaceText(words); !told.isEmpty()) {
    std::fprintf(stderr, "%s\n", told.toUtf8().constData());
    if (keepsWords) {
      QMessageBox::information(nullptr, QStringLiteral("Кубырка"), told);
    } else {
      QMessageBox::warning(nullptr, QStringLiteral("Кубырка"), told);
    }
  }
  // One game per store: two windows would each keep a table of their own, and each lesson
  // would drop the other window's. A folder that takes no lock still gets its game, and a game
  // that keeps nothing takes none: no lock file is left where no words are.
  std::optional<TStoreLock> lock;
  if (keepsWords) lock.emplace(StoreFileName);
  const bool lockTaken = lock && lock->Taken();
  if (lock && lock->State() == TLockState::HeldByAnother) {
    if (!TRunningGame::AskToComeForward(lock->Key())) {
      const QString text = TRunningGame::AlreadyPlayingText();
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
      QMessageBox::information(nullptr, QStringLiteral("Кубырка"), text);
    }
    return 0;
  }
  TForm1::PrefetchFirstFrame();
  SetSmoothedText(NeedsSmoothedText());
  InitFonts();
  const QIcon icon = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon());
  TForm1 Form1(keepsWords ? std::string(StoreFileName) : std::string());
  Form1.SetStoreLockHeld(lockTaken);
  std::optional<TRunningGame> running;
  // Under X the icon's eight sizes are decoded and converted for the window manager when the
  // window is made, which costs about as much as the greeting's frame itself; given a moment
  // later, the window manager shows the same icon. A start that comes before the running game's
  // channel listens waits for it, as it waits for a game that is still starting.
  QObject::connect(&Form1, &TForm1::FirstFramePainted, &Form1, [&] {
    QApplication::setWindowIcon(icon);
    if (lockTaken) running.emplace(lock->Key(), &Form1);
  });
  // Made after the window, so that it stops speaking before the window goes.
  std::unique_ptr<TProgramVoice> voice;
  if (options.Voice()) voice = std::make_unique<TProgramVoice>(Form1);
  if (made) made(Form1);
  // Ended from outside (a logout, kill, Ctrl+C in the terminal) the game closes as its close
  // button closes it, and the host stops speaking.
  CloseOnQuitSignals(Form1);
  Form1.show();
  // Without a window manager nothing activates a new window, and its activation runs the
  // start-up sequence.
  Form1.activateWindow();
  return application.exec();
}
