// speech_voice.h: the host's voice through Qt TextToSpeech (speech-dispatcher on a Linux desktop).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "voice/voice_backend.h"

class QThread;
class TSpeechWorker;

// How the host sounds. Rate and pitch run from -1 to 1, 0 being the service's default; an empty
// name takes the voice the service chooses for Russian.
struct TVoiceTuning {
  // A little slower than the service's default: slower still and the longer interludes no
  // longer fit their 7.5 s (see bench/ui/voice_bench.cpp).
  static constexpr double DefaultRate = -0.1;
  static constexpr double DefaultPitch = 0.2;   // and a little higher
  double Rate = DefaultRate;
  double Pitch = DefaultPitch;
  QString Name;
};

// A TVoice on Qt TextToSpeech. The speech object lives in a thread of its own: connecting to
// speech-dispatcher may spawn it and take seconds, and without a service every call into the
// engine waits on a failing connection, none of which the window may feel. Without a speech
// engine, without a Russian voice, or after the engine reports a failure, it stays Silent.
class TSpeechVoice : public TVoice {
  Q_OBJECT

public:
  explicit TSpeechVoice(TVoiceTuning tuning, QObject* parent = nullptr);
  // Stops the speech and ends the thread. A thread stuck in a service that does not answer is
  // left behind rather than waited for: closing the window must not hang on it.
  ~TSpeechVoice() override;

  void Connect() override;
  void Say(const QString& text) override;
  void Stop() override;

private:
  QThread* FThread;
  TSpeechWorker* FWorker;
  bool FConnecting = false;
};
