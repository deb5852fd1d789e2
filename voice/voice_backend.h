// voice_backend.h: the host's voice as the dialogue sees it: say, stop, and what the voice is doing.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// A voice says one text at a time. Every call returns at once and never fails: the speaking,
// and any waiting on a speech service, happen elsewhere. A voice without a service is silent.
class TVoice : public QObject {
  Q_OBJECT

public:
  enum class TState {
    Silent,    // not connected (yet), or no speech service, no Russian voice, or a failing one
    Ready,     // connected, saying nothing
    Speaking,
  };
  Q_ENUM(TState)

  using QObject::QObject;

  // Starts connecting to the speech service. Until it is connected Say and Stop are kept, the
  // latest one only. Calling it again does nothing.
  virtual void Connect() = 0;
  // Says `text`, interrupting whatever is being said.
  virtual void Say(const QString& text) = 0;
  // Says `text` so that it ends within `withinMs` (an interlude's words before its question),
  // faster than the set rate where it must. A voice that cannot hurry says it as Say does.
  virtual void SayWithin(const QString& text, int /*withinMs*/) { Say(text); }
  // Stops what is being said.
  virtual void Stop() = 0;

signals:
  // Speaking comes as each line begins, also one that replaces a line being said (Speaking
  // twice); Ready only when the line has ended or was stopped: a line cut by the next is not
  // a line finished.
  void StateChanged(TVoice::TState state);
};
