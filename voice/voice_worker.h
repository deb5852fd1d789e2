// voice_worker.h: a backend's one thread: the latest request, an abort flag, and a destructor
// that ends the thread and waits for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <optional>

#include "voice/voice_backend.h"

class QThread;

// A voice whose backend works in one thread of its own, so that the window's thread never waits
// on a speech service or a sound device: a call only leaves its request, replacing one not yet
// taken, and wakes the thread. The thread lives from Connect until the backend's destructor,
// which calls Finish before anything of its own goes; the thread's every wait looks at FAbort,
// so that it ends within moments, and nothing of it outlives the voice.
class TVoiceWorker : public TVoice {
  Q_OBJECT

public:
  explicit TVoiceWorker(QObject* parent = nullptr);
  // Finish, in case the backend has not: by now the backend's own members are gone.
  ~TVoiceWorker() override;

  void Connect() final;
  void Say(const QString& text) final;
  void SayWithin(const QString& text, int withinMs) final;
  void Stop() final;

protected:
  // A line to say, or a stop.
  struct TRequest {
    QString Text;      // empty: stop
    int WithinMs = 0;  // for SayWithin, the time the line must end in; 0 for Say
    bool IsStop() const { return Text.isEmpty(); }
  };

  // The thread's whole work, from Connect until FAbort: connect, then take requests.
  virtual void Work() = 0;
  // Sets FAbort, wakes the thread and waits for it to end. The first thing a backend's
  // destructor does.
  void Finish();
  // In the thread: StateChanged, emitted in the window's thread. Each line's beginning counts,
  // also one that replaces another (Speaking twice); another state once only.
  void Report(TState state);

  QMutex FGuard;
  QWaitCondition FWake;               // a request, or the abort
  std::optional<TRequest> FPending;   // guarded: the latest request not yet taken
  bool FAbort = false;                // guarded

private:
  void Post(TRequest request);

  QThread* FThread = nullptr;
  TState FReported = TState::Silent;  // the thread's
  bool FReportedAny = false;          // the thread's
};
