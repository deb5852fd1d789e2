// one_shot_timer.cpp: the interlude timer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/one_shot_timer.h"

TOneShotTimer::TOneShotTimer(int intervalMs, QObject* parent) : QObject(parent) {
  FClock.setSingleShot(true);
  FClock.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the interlude up to 5% early
  FClock.setInterval(intervalMs);
  connect(&FClock, &QTimer::timeout, this, &TOneShotTimer::Timer);
}

void TOneShotTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (enabled) {
    FClock.start();
  } else {
    FClock.stop();
  }
}
