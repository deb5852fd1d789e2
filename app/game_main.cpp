// game_main.cpp: the program's start, from the command line to the event loop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_main.h"

#include <QApplication>
#include <QIcon>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QThread>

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
#include "engine/word_tree.h"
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

// How long a later start waits for the program that holds the store: a game may be starting up
// itself, and the Словарик lets go once its write is done.
constexpr int WaitMs = 5000;

// Takes the store's lock for the run. A lock the Словарик holds for a write lets go within
// milliseconds, and is waited for; a running game answers on its channel, comes to the front,
// and this start ends (false), telling the player where the game cannot come forward. A lock
// that no game answers for within the wait is a game all the same: one that cannot listen.
bool TakeStore(std::optional<TStoreLock>& lock) {
  const QDeadlineTimer deadline(WaitMs);
  for (;;) {
    lock.emplace(StoreFileName);
    if (lock->State() != TLockState::HeldByAnother) return true;
    const std::string key = lock->Key();
    lock.reset();
    const TRunningGame::TAnswer answer = TRunningGame::Ask(key, 50);
    if (answer == TRunningGame::TAnswer::Raised) return false;
    if (answer == TRunningGame::TAnswer::CannotRaise || deadline.hasExpired()) {
      const QString text = TRunningGame::AlreadyPlayingText();
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
      QMessageBox::information(nullptr, QStringLiteral("Кубырка"), text);
      return false;
    }
    // A quit signal ends the wait as it ends the game.
    QCoreApplication::processEvents();
    if (QuitSignalled()) return false;
    QThread::msleep(20);
  }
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
  const QSize client(TForm1::ClientWidth, TForm1::ClientHeight);
  const TScaleDecision scale = ApplyWindowScale(client, options.Scale(), options.ScaleForced());
  TKubyrkaApplication application(argc, argv);
  ForgetWindowScale();
  options.Check(QCoreApplication::arguments());
  // Ended from outside (a logout, kill, Ctrl+C in the terminal) the game closes as its close
  // button closes it, a box open included, and the host stops speaking.
  EndOnQuitSignals();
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
    if (QuitSignalled()) return 0;
  }
  // One game per store: two windows would each keep a table of their own, and each lesson
  // would drop the other window's. A folder that takes no lock still gets its game, and a game
  // that keeps nothing takes none: no lock file is left where no words are.
  std::optional<TStoreLock> lock;
  if (keepsWords && !TakeStore(lock)) return 0;
  const bool lockTaken = lock && lock->Taken();
  TForm1::PrefetchFirstFrame();
  SetSmoothedText(NeedsSmoothedText());
  InitFonts();
  const QIcon icon = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon());
  TForm1 Form1(keepsWords ? std::string(StoreFileName) : std::string());
  Form1.SetStoreLockHeld(lockTaken);
  Form1.SetScales(scale.Scale, [client](QSize monitor, double desktopScale) {
    const QRect whole(QPoint(), monitor);
    return FullScreenScale({whole, desktopScale, std::nullopt, whole}, client);
  });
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
  CloseOnQuitSignals(Form1);
  if (FullScreenChosen()) {
    Form1.SetFullScreen(true);
  } else {
    Form1.show();
  }
  // Without a window manager nothing activates a new window, and its activation runs the
  // start-up sequence.
  Form1.activateWindow();
  return application.exec();
}
