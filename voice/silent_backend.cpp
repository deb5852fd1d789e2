// speech_voice_none.cpp: the host's voice where Qt TextToSpeech is not built (KUBYRKA_VOICE=OFF,
// e.g. a Windows build before its Qt has the speech module): always Silent.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/qt_speech_backend.h"

TSpeechVoice::TSpeechVoice(TVoiceTuning /*tuning*/, QObject* parent)
    : TVoice(parent), FThread(nullptr), FWorker(nullptr) {}

TSpeechVoice::~TSpeechVoice() = default;

void TSpeechVoice::Connect() {
  if (FConnecting) return;
  FConnecting = true;
  emit StateChanged(TState::Silent);
}

void TSpeechVoice::Say(const QString& /*text*/) {}

void TSpeechVoice::Stop() {}
