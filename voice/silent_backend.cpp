// silent_backend.cpp: the host's voice where no speech backend is built in (KUBYRKA_VOICE=OFF, or
// Windows without eSpeak): always Silent.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_backend.h"

namespace {

class TSilentVoice : public TVoice {
public:
  void Connect() override {
    if (FConnecting) return;
    FConnecting = true;
    emit StateChanged(TState::Silent);
  }
  void Say(const QString& /*text*/) override {}
  void Stop() override {}

private:
  bool FConnecting = false;
};

}  // namespace

std::unique_ptr<TVoice> MakeSpeechVoice(TVoiceTuning /*tuning*/) {
  return std::make_unique<TSilentVoice>();
}
