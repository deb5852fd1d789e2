// voice_backend.h: the host's voice as the dialogue sees it: say, stop, and what the voice is
// doing; how it sounds, and the backend the build chose.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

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

// How the host sounds. Rate and pitch run from -1 to 1, 0 being the service's default; an empty
// name takes the voice the service chooses for Russian.
struct TVoiceTuning {
  // A little slower than the service's default; an interlude too long for its time at the
  // chosen rate is said faster (RateToFit in spoken_length.h).
  static constexpr double DefaultRate = -0.1;
  static constexpr double DefaultPitch = 0.2;  // and a little higher
  double Rate = DefaultRate;
  double Pitch = DefaultPitch;
  QString Name;
};

// The program's own voice, from the backend the build chose: speech-dispatcher (TSpeechVoice),
// eSpeak on Windows (TEspeakVoice), or silence. Each runs in one thread of its own, which its
// destructor ends and waits for.
std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning);
