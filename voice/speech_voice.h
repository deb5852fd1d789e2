// speech_voice.h: the host's voice through the desktop's speech service (speech-dispatcher).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "voice/voice_backend.h"

struct TSpeechChannel;
struct TSpeechRequest;

// How the host sounds. Rate and pitch run from -1 to 1, 0 being the service's default; an empty
// name takes the voice the service chooses for Russian.
struct TVoiceTuning {
  // A little slower than the service's default; an interlude too long for its time at the
  // chosen rate is said faster (RateToFit in spoken_text.h).
  static constexpr double DefaultRate = -0.1;
  static constexpr double DefaultPitch = 0.2;   // and a little higher
  double Rate = DefaultRate;
  double Pitch = DefaultPitch;
  QString Name;
};

// A TVoice on speech-dispatcher's client library, on a connection of its own. Everything that
// talks to the service runs in a thread of its own: connecting may spawn the service and take a
// second, and a service that does not answer blocks the call that asked, none of which the
// window may feel. It stops only what it said itself, never another program's speech, and
// speaks at the priority of text, below a screen reader's messages. When the service goes away
// the voice is Silent; the next line after a short pause connects again, and a line that comes
// while the thread has waited seconds for an answer goes to a new connection in a new thread.
// Without the service (or without the library, KUBYRKA_VOICE=OFF) it stays Silent.
class TSpeechVoice : public TVoice {
  Q_OBJECT

public:
  explicit TSpeechVoice(TVoiceTuning tuning, QObject* parent = nullptr);
  // Stops the speech and leaves: the thread is told to cancel what it said and close, and is
  // waited for only a moment (CloseWaitMs); one stuck in a service that does not answer is
  // left to the end of the process.
  ~TSpeechVoice() override;

  void Connect() override;
  void Say(const QString& text) override;
  void SayWithin(const QString& text, int withinMs) override;
  void Stop() override;

  static constexpr int CloseWaitMs = 50;

private:
  // Hands the thread a request; one stuck on the service for seconds is left behind first.
  void Post(TSpeechRequest request);

  const TVoiceTuning FTuning;
  std::shared_ptr<TSpeechChannel> FChannel;
  bool FConnecting = false;
  int FLeftBehind = 0;  // threads stuck on a service that stopped answering
};

// The program's own voice, from the backend the build chose: speech-dispatcher (TSpeechVoice),
// eSpeak on Windows (TEspeakVoice), or silence.
std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning);
