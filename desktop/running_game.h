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

  // A later start's side: asks the game holding the lock `lockKey` to come to the front. What
  // one request on the channel brought:
  enum class TAnswer {
    Raised,       // the game came to the front
    CannotRaise,  // a game answered, but it cannot raise its window: the player must be told
    None,         // nobody listens (a game still starting, or a program that holds the lock
                  // only to write the store), or the answer was lost
  };
  // One request: connects within `connectMs`, then waits for the answer a while.
  static TAnswer Ask(const std::string& lockKey, int connectMs);

  // The one line a later start shows when the running game could not come forward.
  static QString AlreadyPlayingText();

private:
  static QString ChannelName(const std::string& lockKey);
  void Answer();

  QLocalServer* FServer;
  QPointer<QWidget> FWindow;
};
