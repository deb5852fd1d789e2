// running_game.cpp: the local channel between a running game and a later start on its store.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/running_game.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include "desktop/session.h"

namespace {

constexpr char Request = 'r';
constexpr char Raised = '1';
constexpr char CannotRaise = '0';
// Long enough for the window system's answer to a change of the window's title.
constexpr int ActivationDelayMs = 100;
// How long a later start waits for the answer to one request before it asks again.
constexpr int AnswerMs = 1500;

// Platforms on which a program may bring its own window to the front. Wayland lets only the
// compositor decide, and offscreen has no front.
bool CanRaiseOwnWindow() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
         platform == QLatin1String("cocoa");
}

}  // namespace

QString TRunningGame::ChannelName(const std::string& lockKey) {
  return QString::fromStdString(PrivateChannelName("kubyrka-" + lockKey));
}

QString TRunningGame::AlreadyPlayingText() {
  return QStringLiteral("Кубырка уже играет с тобой в другом окне.");
}

TRunningGame::TRunningGame(const std::string& lockKey, QWidget* window)
    : FServer(new QLocalServer(this)), FWindow(window) {
  const QString name = ChannelName(lockKey);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!FServer->listen(name)) {
    // Left by a game that was killed: this process holds the lock, so nobody else uses it.
    QLocalServer::removeServer(name);
    FServer->listen(name);  // failing that, a later start tells the player instead
  }
  connect(FServer, &QLocalServer::newConnection, this, &TRunningGame::Answer);
}

TRunningGame::~TRunningGame() { FServer->close(); }

void TRunningGame::Answer() {
  while (QLocalSocket* peer = FServer->nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    const auto answer = [this, peer] {
      // Anything but the one request byte is ignored: the channel takes no other orders.
      if (!peer->readAll().contains(Request)) return;
      if (!FWindow) {
        peer->write(&CannotRaise, 1);
        peer->flush();
        peer->disconnectFromServer();
        return;
      }
      FWindow->showNormal();
      FWindow->raise();
      // The X server takes an activation only with a time later than its last change of
      // focus, and Qt sends the time of the last event it saw, which may be older: a change
      // of the window's own title brings an event with the server's time now.
      const QString title = FWindow->windowTitle();
      FWindow->setWindowTitle(title + QLatin1Char(' '));
      FWindow->setWindowTitle(title);
      QTimer::singleShot(ActivationDelayMs, peer, [this, peer] {
        if (FWindow) FWindow->activateWindow();
        peer->write(FWindow && CanRaiseOwnWindow() ? &Raised : &CannotRaise, 1);
        peer->flush();
        peer->disconnectFromServer();
      });
    };
    connect(peer, &QLocalSocket::readyRead, this, answer);
    // On Windows a pipe's first bytes may have been read with the connection, before readyRead
    // was connected: a start that asked at once, while another start was answered, would wait
    // for an answer in vain.
    if (peer->bytesAvailable() > 0) answer();
  }
}

TRunningGame::TAnswer TRunningGame::Ask(const std::string& lockKey, int connectMs) {
  QLocalSocket socket;
  socket.connectToServer(ChannelName(lockKey));
  if (!socket.waitForConnected(connectMs)) return TAnswer::None;
  socket.write(&Request, 1);
  if (!socket.waitForBytesWritten(AnswerMs)) return TAnswer::None;
  // The game answers within its activation delay. A request that went unanswered (under wine,
  // with several starts at once, one can be lost) is asked again on a new connection by the
  // caller; a game raised twice is raised all the same.
  const QDeadlineTimer answerDue(AnswerMs);
  while (socket.bytesAvailable() < 1 && !answerDue.hasExpired() &&
         socket.waitForReadyRead(int(answerDue.remainingTime()))) {
  }
  char answer = 0;
  if (socket.read(&answer, 1) != 1) return TAnswer::None;
  return answer == Raised ? TAnswer::Raised : TAnswer::CannotRaise;
}
