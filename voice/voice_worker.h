// voice_worker.h: a backend's one thread: the latest request, an abort flag, and a destructor
// that ends the thread and waits for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "voice/voice_backend.h"

// A voice whose backend works in one thread of its own, so that the window's thread never waits
// on a speech service or a sound device: a call only leaves its request, replacing one not yet
// taken, and wakes the thread. The thread lives from Connect until the backend's destructor,
// which calls Finish before anything of its own goes; the thread's every wait looks at FAbort,
// so that it ends within moments, and nothing of it outlives the voice. What a request needs of
// Qt's regular expressions (the rate that fits a line into its time) is worked out in the
// caller's thread: on Windows a thread that used them crashes as it ends (mingw's clean-up of
// Qt's thread-local JIT stack).
class TVoiceWorker : public TVoice {
  Q_OBJECT

public:
  // `rate`: the tuning's, from -1 to 1, which a line with a time to keep may exceed.
  explicit TVoiceWorker(double rate, QObject* parent = nullptr);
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
    double Rate = 0;   // -1..1: the tuning's, or faster for a line that must end in its time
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

  // The standard library's, which ThreadSanitizer sees through.
  std::mutex FGuard;
  std::condition_variable FWake;      // a request, or the abort
  std::optional<TRequest> FPending;   // guarded: the latest request not yet taken
  bool FAbort = false;                // guarded

private:
  void Post(TRequest request);

  const double FRate;
  // The standard library's, whose start and join ThreadSanitizer sees.
  std::thread FThread;
  TState FReported = TState::Silent;  // the thread's
  bool FReportedAny = false;          // the thread's
};
