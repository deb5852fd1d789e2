// speech_voice.h: the host's voice through the desktop's speech service (speech-dispatcher).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

#include "voice/voice_backend.h"
#include "voice/voice_worker.h"

class TSsipConnection;

// A TVoice on speech-dispatcher, on a connection of its own, spoken to in its protocol by the
// voice's one thread (TVoiceWorker): connecting may spawn the service and take a second, and a
// service may stop answering, none of which the window may feel; every wait on the service has
// an end, so the thread is always free to end. It stops only what it said itself, and speaks at
// notification priority, which cuts no other program's speech. When the service goes away the
// voice is Silent; a line that comes meanwhile, or the line the service was saying as it went,
// waits for it: it connects again after a short pause, longer after each failure, and says it. Without the service (or without the library,
// KUBYRKA_VOICE=OFF) it stays Silent.
class TSpeechVoice : public TVoiceWorker {
  Q_OBJECT

public:
  explicit TSpeechVoice(TVoiceTuning tuning, QObject* parent = nullptr);
  // Cancels what it said, closes the connection and ends the thread, in moments.
  ~TSpeechVoice() override;

private:
  using TClock = std::chrono::steady_clock;

  void Work() override;
  // In the thread, without the lock: a request sent; false when the connection failed.
  bool Send(const TRequest& request);
  // The service's events: the line being said begins or ends; false when the connection is gone.
  bool Listen();
  // The connection is gone, or could not be made: Silent, and a pause before the next try.
  void Failed();

  const TVoiceTuning FTuning;
  // The thread's own.
  std::unique_ptr<TSsipConnection> FService;
  std::optional<TRequest> FSaying;  // the line sent whose end has not come
  std::size_t FMessage = 0;         // its number at the service
  int FRate = 0;                    // the rate set on the connection
  bool FRateSet = false;
  TClock::time_point FRetryAt{};
  TClock::duration FRetry{};
};
