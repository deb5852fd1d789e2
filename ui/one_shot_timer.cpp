// one_shot_timer.cpp: the interlude timer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/one_shot_timer.h"

TOneShotTimer::TOneShotTimer(int intervalMs, QObject* parent) : QObject(parent) {
  Clock.setSingleShot(true);
  Clock.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the interlude up to 5% early
  Clock.setInterval(intervalMs);
  connect(&Clock, &QTimer::timeout, this, &TOneShotTimer::Timer);
}

void TOneShotTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (enabled) {
    Clock.start();
  } else {
    Clock.stop();
  }
}
