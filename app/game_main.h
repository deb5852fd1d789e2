// game_main.h: the program's start, from the command line to the event loop, in one function.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class TForm1;

// Everything main() does: the session check, the options, the window's scale, the application,
// Tahoma, Form1, the host's voice and the event loop. `made`, when given, is called with the window once it
// exists and before it is shown (the start-up benchmark watches its first frame from there).
// Returns the program's exit status.
int GameMain(int argc, char** argv, const std::function<void(TForm1&)>& made = {});
