// voice_thread.cpp: a voice whose backend runs in a thread of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_thread.h"

#include <QMutex>
#include <QThread>

#include <optional>

// The latest request not yet taken by the backend.
struct TThreadedVoice::TMailbox {
  QMutex Guard;
  std::optional<QString> Pending;  // guarded; a null text stops
  int PendingWithinMs = 0;         // guarded: for Pending, SayWithin's time; 0 for Say
  bool Posted = false;             // guarded: a take is queued

  // In the backend's thread.
  void Take(TVoice& backend) {
    std::optional<QString> request;
    int withinMs = 0;
    {
      QMutexLocker lock(&Guard);
      request.swap(Pending);
      withinMs = PendingWithinMs;
      Posted = false;
    }
    if (!request) return;
    if (request->isNull()) {
      backend.Stop();
    } else if (withinMs > 0) {
      backend.SayWithin(*request, withinMs);
    } else {
      backend.Say(*request);
    }
  }
};

TThreadedVoice::TThreadedVoice(std::unique_ptr<TVoice> backend, QObject* parent)
    : TVoice(parent), FThread(new QThread), FBackend(backend.release()),
      FMailbox(std::make_shared<TMailbox>()) {
  FThread->setObjectName(QStringLiteral("voice calls"));
  FBackend->setParent(nullptr);
  FBackend->moveToThread(FThread);
  // Emitted in the backend's thread, received in this one.
  connect(FBackend, &TVoice::StateChanged, this, &TVoice::StateChanged, Qt::QueuedConnection);
  FThread->start();
}

TThreadedVoice::~TThreadedVoice() {
  disconnect(FBackend, nullptr, this, nullptr);
  TVoice* backend = FBackend;
  QThread* thread = FThread;
  // The backend is stopped and deleted in its own thread, after whatever it is doing now.
  QMetaObject::invokeMethod(
      backend,
      [backend, thread] {
        backend->Stop();
        delete backend;
        thread->quit();
      },
      Qt::QueuedConnection);
  if (thread->wait(CloseWaitMs)) {
    delete thread;
  }
  // Otherwise the thread is stuck in the backend and is left to the end of the process:
  // deleting a running QThread would end the process at once.
}

void TThreadedVoice::Connect() {
  if (FConnectPosted) return;
  FConnectPosted = true;
  TVoice* backend = FBackend;
  QMetaObject::invokeMethod(backend, [backend] { backend->Connect(); }, Qt::QueuedConnection);
}

void TThreadedVoice::Say(const QString& text) {
  Post(text.isNull() ? QStringLiteral("") : text, 0);
}

void TThreadedVoice::SayWithin(const QString& text, int withinMs) {
  Post(text.isNull() ? QStringLiteral("") : text, withinMs);
}

void TThreadedVoice::Stop() { Post(QString(), 0); }

void TThreadedVoice::Post(const QString& text, int withinMs) {
  QMutexLocker lock(&FMailbox->Guard);
  FMailbox->Pending = text;
  FMailbox->PendingWithinMs = withinMs;
  if (FMailbox->Posted) return;
  FMailbox->Posted = true;
  TVoice* backend = FBackend;
  QMetaObject::invokeMethod(
      backend, [backend, mailbox = FMailbox] { mailbox->Take(*backend); }, Qt::QueuedConnection);
}
