// one_shot_timer.cpp: the interlude timer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/one_shot_timer.h"

TOneShotTimer::TOneShotTimer(int intervalMs, QObject* parent)
    : QObject(parent), FIntervalMs(intervalMs) {
  FClock.setSingleShot(true);
  FClock.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the interlude up to 5% early
  FClock.setInterval(intervalMs);
  connect(&FClock, &QTimer::timeout, this, &TOneShotTimer::Timer);
}

void TOneShotTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (enabled) {
    FSince.start();
    FClock.start(FIntervalMs);
  } else {
    FClock.stop();
  }
}

void TOneShotTimer::LastAtLeast(int ms) {
  if (!FEnabled || !FClock.isActive()) return;
  const qint64 left = ms - FSince.elapsed();
  if (left > FClock.remainingTime()) FClock.start(int(left));
}
