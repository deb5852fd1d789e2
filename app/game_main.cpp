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

int GameMain(int argc, char** argv, const std::function<void(TForm1&)>& made) {
  if (!HasGraphicalSession(argc, argv)) {
    std::fputs(NoGraphicalSessionMessage(), stderr);
    return 1;
  }
  TCommandLine options;
  options.Read(argc, argv);
  // Qt fixes the scale when the application object is made.
  const TScaleDecision scale = ApplyWindowScale(options.Scale(), options.ScaleForced());
  TKubyrkaApplication application(argc, argv);
  ForgetWindowScale();
  options.Check(QCoreApplication::arguments());
  // Started from the program's own folder, or from one it may not write, the game would keep a
  // second, empty store there, or none at all: it moves to the player's data folder instead.
  if (const TWordsFolder words = EnterWordsFolder(); !words.Error.empty()) {
    QMessageBox::warning(nullptr, QStringLiteral("Кубырка"),
                         QStringLiteral("Кубырка не может открыть папку «%1», где она хранит "
                                        "свои слова: %2.")
                             .arg(QString::fromStdString(words.Folder),
                                  QString::fromStdString(words.Error)));
  }
  // One game per store: two windows would each keep a table of their own, and each lesson
  // would drop the other window's. A folder that takes no lock still gets its game.
  const TStoreLock lock(StoreFileName);
  if (lock.State() == TLockState::HeldByAnother) {
    if (!TRunningGame::AskToComeForward(lock.Key())) {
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
  TForm1 Form1;
  Form1.SetStoreLockHeld(lock.Taken());
  Form1.SetScales(scale.Scale, [](QSize monitor, double desktopScale) {
    const QRect whole(QPoint(), monitor);
    return FullScreenScale({whole, desktopScale, std::nullopt, whole});
  });
  std::optional<TRunningGame> running;
  // Under X the icon's eight sizes are decoded and converted for the window manager when the
  // window is made, which costs about as much as the greeting's frame itself; given a moment
  // later, the window manager shows the same icon. A start that comes before the running game's
  // channel listens waits for it, as it waits for a game that is still starting.
  QObject::connect(&Form1, &TForm1::FirstFramePainted, &Form1, [&] {
    QApplication::setWindowIcon(icon);
    if (lock.Taken()) running.emplace(lock.Key(), &Form1);
  });
  // Made after the window, so that it stops speaking before the window goes.
  std::unique_ptr<TProgramVoice> voice;
  if (options.Voice()) voice = std::make_unique<TProgramVoice>(Form1);
  if (made) made(Form1);
  // Ended from outside (a logout, kill, Ctrl+C in the terminal) the game closes as its close
  // button closes it, and the host stops speaking.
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
