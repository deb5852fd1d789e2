// recording_voice.h: a voice for tests that says nothing and writes down every call it gets.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

#include "voice/voice_backend.h"

// Calls in order: "connect", "say <text>", "stop". It reports a state only when told to, as a
// speech service would: Speaking when it begins a text, Ready when it has said it.
class TRecordingVoice : public TVoice {
public:
  void Report(TState state) { emit StateChanged(state); }
  // The text given last is said to its end.
  void SaysToTheEnd() {
    Report(TState::Speaking);
    Report(TState::Ready);
  }

  void Connect() override {
    Calls << QStringLiteral("connect");
    if (OnConnect) OnConnect();
  }
  void Say(const QString& text) override { Calls << QStringLiteral("say ") + text; }
  void Stop() override { Calls << QStringLiteral("stop"); }

  // The texts said, in order.
  QStringList Said() const {
    QStringList said;
    for (const QString& call : Calls)
      if (call.startsWith(QLatin1String("say "))) said << call.mid(4);
    return said;
  }
  QString LastSaid() const { return Said().value(Said().size() - 1); }

  QStringList Calls;
  std::function<void()> OnConnect;
};
