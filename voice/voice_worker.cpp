// voice_worker.cpp: a backend's one thread, its requests and its end.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_worker.h"

#include "voice/spoken_length.h"

TVoiceWorker::TVoiceWorker(double rate, QObject* parent) : TVoice(parent), FRate(rate) {}

TVoiceWorker::~TVoiceWorker() { Finish(); }

void TVoiceWorker::Finish() {
  if (!FThread.joinable()) return;
  {
    std::lock_guard lock(FGuard);
    FAbort = true;
  }
  FWake.notify_all();
  FThread.join();
}

void TVoiceWorker::Connect() {
  if (FThread.joinable()) return;
  FThread = std::thread([this] { Work(); });
}

// An empty text says nothing: it stops.
void TVoiceWorker::Say(const QString& text) { Post({text, FRate}); }

void TVoiceWorker::SayWithin(const QString& text, int withinMs) {
  Post({text, RateToFit(text, FRate, withinMs)});
}

void TVoiceWorker::Stop() { Post({QString(), FRate}); }

void TVoiceWorker::Post(TRequest request) {
  {
    std::lock_guard lock(FGuard);
    FPending = std::move(request);
  }
  FWake.notify_all();
}

void TVoiceWorker::Report(TState state) {
  if (FReportedAny && state == FReported && state != TState::Speaking) return;
  FReported = state;
  FReportedAny = true;
  // Posted to this object: a state still on its way when the voice is deleted goes with it.
  QMetaObject::invokeMethod(
      this, [this, state] { emit StateChanged(state); }, Qt::QueuedConnection);
}
