// kubyrka_application.cpp: the application object, the one place where errors are shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kubyrka_application.h"

#include <exception>

#include "ui/error_box.h"

TKubyrkaApplication::TKubyrkaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKubyrkaApplication::notify(QObject* receiver, QEvent* event) {
  QString text;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    text = QString::fromUtf8(error.what());
  } catch (...) {
    text = QStringLiteral("Unknown error.");
  }
  // The box runs its own event loop: show it only after the handler's frames are gone.
  ShowErrorBox(text, activeWindow());
  return false;
}
