// caption_probe.cpp: prints the error box's caption, for the test that runs it under other names.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include <cstdio>

#include "ui/error_box.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::fputs(ErrorBoxCaption().toUtf8().constData(), stdout);
  return 0;
}
