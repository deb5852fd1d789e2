// kubyrka_application.h: the application object, the one place where errors are shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// Every event passes through notify(); an exception that leaves a handler (a button, a key, the
// window's activation, the timer) stops there, is shown in the standard error box, and the
// program goes on. No exception crosses the event loop.
class TKubyrkaApplication : public QApplication {
  Q_OBJECT

public:
  TKubyrkaApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
