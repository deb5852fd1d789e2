// desktop_tests_main.cpp: runs the desktop tests inside the program's own application object.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ui/fonts.h"
#include "ui/kubyrka_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TKubyrkaApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  InitFonts();
  return RUN_ALL_TESTS();
}
