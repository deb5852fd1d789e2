// espeak_voice.h: the host's voice on Windows, eSpeak's Russian voice through waveOut.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <deque>
#include <memory>

#include "voice/voice_backend.h"
#include "voice/voice_worker.h"

struct HWAVEOUT__;  // windows.h's HWAVEOUT
struct TEspeakBuffer;

// A TVoice on eSpeak, built into the program, its data beside Kubyrka.exe. Synthesis and playback
// run in the voice's one thread (TVoiceWorker); only the latest line counts, and a newer one or
// Stop cuts the sound at once. Without its data or a sound device it is Silent, and tries the
// device again on the next line.
class TEspeakVoice : public TVoiceWorker {
  Q_OBJECT

public:
  explicit TEspeakVoice(TVoiceTuning tuning, QObject* parent = nullptr);
  // Stops the sound and ends the thread.
  ~TEspeakVoice() override;

private:
  void Work() override;
  bool Open();
  // The sound device; tried again for each line while there is none (none plugged in yet, or
  // the audio service restarting).
  bool OpenDevice();
  // Says the line at its rate.
  void SayLine(const TRequest& request);
  // A newer request, or the end, has come: the line being made or played is cut.
  bool Interrupted();
  // eSpeak's callback while espeak_Synth runs: queues the samples, or returns 1 to end the line.
  static int Samples(short* samples, int count);
  // The device failed: closed, so that the next line opens it again.
  int Lost();
  bool Played() const;
  // Stops what plays and gives the buffers back.
  void Cut();

  static TEspeakVoice* FMaking;

  const TVoiceTuning FTuning;
  // The thread's own.
  int FSampleRate = 0;
  HWAVEOUT__* FDevice = nullptr;
  std::deque<std::unique_ptr<TEspeakBuffer>> FQueued;
  bool FSpeaking = false;  // a line was begun and has not ended
};
