// quit_signals_posix.cpp: SIGTERM, SIGINT and SIGHUP close the window, through a pipe to itself.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/quit_signals.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int Pipe[2] = {-1, -1};
QPointer<QWidget> Target;
bool Signalled = false;

// All a signal handler may do: one write, which wakes the event loop.
extern "C" void OnQuitSignal(int /*signal*/) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
}

// As a close button: the open boxes first (a box's own event loop returns, as after its
// button), then the window; every event loop ends, the box's too, also before the main one runs.
void Quit() {
  char bytes[16];
  while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
  }
  Signalled = true;
  for (int boxes = 0; boxes < 8; ++boxes) {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == Target) break;
    box->close();
  }
  if (Target) Target->close();
  QCoreApplication::exit(0);
}

}  // namespace

void EndOnQuitSignals() {
  if (Pipe[0] >= 0 || ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(Pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, Quit);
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

void CloseOnQuitSignals(QWidget& window) { Target = &window; }

bool QuitSignalled() { return Signalled; }
