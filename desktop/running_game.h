// running_game.h: a second start on a store that a game holds brings that game to the front.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class QLocalServer;
class QWidget;

// The running game's side: listens on a local channel named after the store lock's key
// (TStoreLock::Key, the same whatever path a later start came by) and, when a later start
// asks, brings `window` to the front. Only the holder of the lock listens, so a channel left
// by a killed game is stale and may be taken over.
class TRunningGame : public QObject {
  Q_OBJECT

public:
  TRunningGame(const std::string& lockKey, QWidget* window);
  ~TRunningGame() override;

  // A later start's side: asks the game holding the lock `lockKey` to come to the front. True
  // when it answered that it did; false when there is no answer, or the platform does not let
  // a program raise its own window (then the player must be told instead).
  static bool AskToComeForward(const std::string& lockKey);

  // The one line a later start shows when the running game could not come forward.
  static QString AlreadyPlayingText();

private:
  static QString ChannelName(const std::string& lockKey);
  void Answer();

  QLocalServer* FServer;
  QPointer<QWidget> FWindow;
};
