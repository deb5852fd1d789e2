// press_guard.cpp: the last press that reached a button, to tell a double click's second press.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/press_guard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <chrono>
#include <cmath>

namespace {

struct TLastPress {
  QPointer<const QObject> Button;
  quint64 Time = 0;     // the event's timestamp, milliseconds; 0 when it had none
  quint64 Arrived = 0;  // when it reached the window, milliseconds of the steady clock
  QPointF Where;        // global position
  bool Ignored = false;
  bool Valid = false;
};

TLastPress& LastPress() {
  static TLastPress last;
  return last;
}

TLastPress& LastKey() {
  static TLastPress last;
  return last;
}

quint64 SteadyMs() {
  using namespace std::chrono;
  return quint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Whether a press at `time` (the event's timestamp, 0 for none) and `arrived` comes within the
// double-click interval of `last`. A key a screen reader has taken and handed back (Orca's
// round trip through AT-SPI) is a copy of the window system's event with no timestamp: such a
// press, or one after it, is timed by when it reached the window.
bool Soon(const TLastPress& last, quint64 time, quint64 arrived) {
  const bool stamped = time != 0 && last.Time != 0;
  const quint64 from = stamped ? last.Time : last.Arrived;
  const quint64 to = stamped ? time : arrived;
  return to >= from &&
         to - from <=
             static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

}  // namespace

bool TPressGuard::Ignores(const QObject* button, const QMouseEvent& event) {
  TLastPress& last = LastPress();
  // Qt follows the second press of a double click with a double-click event of its own: the
  // same press seen again, decided already.
  if (last.Valid && event.timestamp() != 0 && last.Time == event.timestamp() &&
      last.Where == event.globalPosition()) {
    return last.Ignored && last.Button == button;
  }
  const QStyleHints* hints = QGuiApplication::styleHints();
  const QPointF moved = event.globalPosition() - last.Where;
  const bool nearby = std::max(std::abs(moved.x()), std::abs(moved.y())) <=
                     hints->mouseDoubleClickDistance();
  const quint64 arrived = SteadyMs();
  const bool soon = Soon(last, event.timestamp(), arrived);
  // A press that was itself ignored still counts as the first of the next pair: a triple
  // click then presses the second button once, never twice.
  const bool ignored = last.Valid && last.Button && last.Button != button && soon && nearby;
  last = {button, event.timestamp(), arrived, event.globalPosition(), ignored, true};
  return ignored;
}

bool TPressGuard::IgnoresKey(const QObject* screen, const QKeyEvent& event) {
  TLastPress& last = LastKey();
  const int key = event.key();
  if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
    last.Valid = false;
    return false;
  }
  if (event.isAutoRepeat()) return false;
  const quint64 arrived = SteadyMs();
  const bool ignored = last.Valid && last.Button && last.Button != screen &&
                       Soon(last, event.timestamp(), arrived);
  // An ignored press keeps the screen of the first: a third bounce is ignored too.
  if (ignored) {
    last.Time = event.timestamp();
    last.Arrived = arrived;
  } else {
    last = {screen, event.timestamp(), arrived, {}, false, true};
  }
  return ignored;
}
