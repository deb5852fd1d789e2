// quit_signals_posix.cpp: SIGTERM, SIGINT and SIGHUP close the window, through a pipe to itself.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/quit_signals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int Pipe[2] = {-1, -1};

// All a signal handler may do: one write, which wakes the event loop.
extern "C" void OnQuitSignal(int /*signal*/) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
}

}  // namespace

void CloseOnQuitSignals(QWidget& window) {
  if (Pipe[0] >= 0 || ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(Pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [target = QPointer<QWidget>(&window)] {
                     char bytes[16];
                     while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
                     }
                     if (target) target->close();
                     QCoreApplication::quit();
                   });
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // One the program was started to ignore (nohup, a background job's SIGINT) stays ignored.
    struct sigaction inherited = {};
    if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}
