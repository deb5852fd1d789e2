// one_shot_timer.h: the interlude timer: one event a fixed time after it is enabled.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer that raises Timer() Interval milliseconds after it is enabled, in the interface thread,
// once: it stays enabled after its event until its handler disables it, and does not count again
// meanwhile. Enabling it while it is enabled leaves it as it was (QTimer::start would begin
// again); disabling it drops an event not yet raised. It polls nothing while disabled.
class TOneShotTimer : public QObject {
  Q_OBJECT

public:
  explicit TOneShotTimer(int intervalMs, QObject* parent = nullptr);

  void SetEnabled(bool enabled);
  bool Enabled() const noexcept { return FEnabled; }
  int Interval() const noexcept { return FIntervalMs; }
  // While it counts, moves the event so that it comes no sooner than `ms` after the timer was
  // enabled (never sooner than it would); this once: the next enabling counts Interval again.
  void LastAtLeast(int ms);
  // Milliseconds until the event; -1 while disabled or once the event has been raised.
  int Remaining() const { return FClock.remainingTime(); }

signals:
  void Timer();

private:
  QTimer FClock;
  QElapsedTimer FSince;  // since it was enabled
  int FIntervalMs;
  bool FEnabled = false;
};
