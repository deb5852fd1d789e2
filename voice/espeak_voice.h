// espeak_voice.h: the host's voice on Windows, eSpeak's Russian voice through waveOut.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "voice/speech_voice.h"
#include "voice/voice_backend.h"

class QThread;
class TSpeechWorker;

// A TVoice on eSpeak, built into the program, its data beside Kubyrka.exe. Synthesis and playback
// run in a thread of their own; only the latest line counts, and a newer one or Stop cuts the
// sound at once. Without its data or a sound device it is Silent, and tries again on the next
// line.
class TEspeakVoice : public TVoice {
  Q_OBJECT

public:
  explicit TEspeakVoice(TVoiceTuning tuning, QObject* parent = nullptr);
  // Stops the sound and ends the thread, waiting for it only a moment.
  ~TEspeakVoice() override;

  void Connect() override;
  void Say(const QString& text) override;
  // Says `text` faster where the estimate (SpokenSeconds) says it would not end within `withinMs`.
  void SayWithin(const QString& text, int withinMs) override;
  void Stop() override;

private:
  QThread* FThread;
  TSpeechWorker* FWorker;
  bool FConnecting = false;
};
