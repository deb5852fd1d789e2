// main.cpp: the program entry.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_main.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
