// voice_thread.h: a voice whose backend runs in a thread of its own, so that the window's thread
// never waits on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "voice/voice_backend.h"

class QThread;

// Hands every call to a backend that lives in a thread of its own and returns at once, whatever
// the backend does: one that connects to its service, or speaks, in the thread that calls it
// (a client library's blocking open, a service being spawned) would otherwise hold up the
// window's thread, and with it the keys typed meanwhile. Only the latest Say or Stop that has
// not reached the backend yet is handed on. The backend's StateChanged comes in the owner's
// thread.
class TThreadedVoice : public TVoice {
  Q_OBJECT

public:
  // How long the destructor waits for the backend to finish; a backend stuck longer in its
  // service is left to the end of the process rather than waited for.
  static constexpr unsigned long CloseWaitMs = 100;

  explicit TThreadedVoice(std::unique_ptr<TVoice> backend, QObject* parent = nullptr);
  ~TThreadedVoice() override;

  void Connect() override;
  void Say(const QString& text) override;
  void SayWithin(const QString& text, int withinMs) override;
  void Stop() override;

private:
  struct TMailbox;
  void Post(const QString& text, int withinMs);  // a null text stops

  QThread* FThread;
  TVoice* FBackend;
  // Shared with the calls queued in the backend's thread, which may outlive this object.
  std::shared_ptr<TMailbox> FMailbox;
  bool FConnectPosted = false;
};
