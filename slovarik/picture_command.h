// picture_command.h: `kubyrka-slovarik --picture STORE FILE`, which draws the learnt tree into a
// PDF, PNG or SVG file with Qt but without a window or a display.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// True when the command line asks for a picture.
bool WantsPicture(const std::vector<std::string>& args);

// Runs the picture command; `argc` and `argv` are the program's own, for the application
// object. Returns the exit status of the command line (0 done, 2 an error, said in Russian on
// standard error).
int RunPictureCommand(int argc, char** argv, const std::vector<std::string>& args);
