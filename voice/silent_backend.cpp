// silent_backend.cpp: the host's voice where speech-dispatcher's library is not built in
// (KUBYRKA_VOICE=OFF, as on Windows): always Silent.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/speech_voice.h"

TSpeechVoice::TSpeechVoice(TVoiceTuning tuning, QObject* parent)
    : TVoice(parent), FTuning(std::move(tuning)) {}

TSpeechVoice::~TSpeechVoice() = default;

void TSpeechVoice::Connect() {
  if (FConnecting) return;
  FConnecting = true;
  emit StateChanged(TState::Silent);
}

void TSpeechVoice::Say(const QString& /*text*/) {}

void TSpeechVoice::SayWithin(const QString& /*text*/, int /*withinMs*/) {}

void TSpeechVoice::Stop() {}

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning tuning) {
  return std::make_unique<TSpeechVoice>(std::move(tuning));
}
