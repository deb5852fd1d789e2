// voice_worker.cpp: a backend's one thread, its requests and its end.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_worker.h"

#include <QThread>

TVoiceWorker::TVoiceWorker(QObject* parent) : TVoice(parent) {}

TVoiceWorker::~TVoiceWorker() { Finish(); }

void TVoiceWorker::Finish() {
  if (!FThread) return;
  {
    QMutexLocker lock(&FGuard);
    FAbort = true;
    FWake.wakeAll();
  }
  FThread->wait();
  delete FThread;
  FThread = nullptr;
}

void TVoiceWorker::Connect() {
  if (FThread) return;
  FThread = QThread::create([this] { Work(); });
  FThread->setObjectName(QStringLiteral("voice"));
  FThread->start(QThread::LowPriority);
}

// An empty text says nothing: it stops.
void TVoiceWorker::Say(const QString& text) { Post({text, 0}); }

void TVoiceWorker::SayWithin(const QString& text, int withinMs) {
  Post({text, std::max(withinMs, 0)});
}

void TVoiceWorker::Stop() { Post({}); }

void TVoiceWorker::Post(TRequest request) {
  QMutexLocker lock(&FGuard);
  FPending = std::move(request);
  FWake.wakeAll();
}

void TVoiceWorker::Report(TState state) {
  if (FReportedAny && state == FReported && state != TState::Speaking) return;
  FReported = state;
  FReportedAny = true;
  // Posted to this object: a state still on its way when the voice is deleted goes with it.
  QMetaObject::invokeMethod(
      this, [this, state] { emit StateChanged(state); }, Qt::QueuedConnection);
}
