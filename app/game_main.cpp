// game_main.cpp: the program's start, from the command line to the event loop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_main.h"

#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/graphical_session.h"
#include "ui/fonts.h"
#include "ui/host_voice.h"
#include "ui/kubyrka_application.h"
#include "ui/main_window.h"
#include "ui/window_scale.h"

int GameMain(int argc, char** argv, const std::function<void(TForm1&)>& made) {
  if (!HasGraphicalSession(argc, argv)) {
    std::fputs(NoGraphicalSessionMessage(), stderr);
    return 1;
  }
  TCommandLine options;
  options.Read(argc, argv);
  // Qt fixes the scale when the application object is made.
  ApplyWindowScale(options.Scale());
  TKubyrkaApplication application(argc, argv);
  ForgetWindowScale();
  options.Check(QCoreApplication::arguments());
  InitFonts();
  TForm1 Form1;
  // Made after the window, so that it stops speaking before the window goes.
  std::unique_ptr<TProgramVoice> voice;
  if (options.Voice()) voice = std::make_unique<TProgramVoice>(Form1);
  if (made) made(Form1);
  Form1.show();
  // Without a window manager nothing activates a new window, and its activation runs the
  // start-up sequence.
  Form1.activateWindow();
  return application.exec();
}
