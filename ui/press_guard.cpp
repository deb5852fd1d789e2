// press_guard.cpp: the last press that reached a button, to tell a double click's second press.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/press_guard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <cmath>

namespace {

struct TLastPress {
  QPointer<const QObject> Button;
  quint64 Time = 0;  // the event's timestamp, milliseconds
  QPointF Where;     // global position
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

bool Soon(const TLastPress& last, quint64 time) {
  return time >= last.Time &&
         time - last.Time <=
             static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

}  // namespace

bool TPressGuard::Ignores(const QObject* button, const QMouseEvent& event) {
  TLastPress& last = LastPress();
  // Qt follows the second press of a double click with a double-click event of its own: the
  // same press seen again, decided already.
  if (last.Valid && last.Time == event.timestamp() && last.Where == event.globalPosition()) {
    return last.Ignored && last.Button == button;
  }
  const QStyleHints* hints = QGuiApplication::styleHints();
  const QPointF moved = event.globalPosition() - last.Where;
  const bool nearby = std::max(std::abs(moved.x()), std::abs(moved.y())) <=
                     hints->mouseDoubleClickDistance();
  const bool soon = Soon(last, event.timestamp());
  // A press that was itself ignored still counts as the first of the next pair: a triple
  // click then presses the second button once, never twice.
  const bool ignored = last.Valid && last.Button && last.Button != button && soon && nearby;
  last = {button, event.timestamp(), event.globalPosition(), ignored, true};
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
  const bool ignored = last.Valid && last.Button && last.Button != screen &&
                       Soon(last, event.timestamp());
  // An ignored press keeps the screen of the first: a third bounce is ignored too.
  if (ignored) {
    last.Time = event.timestamp();
  } else {
    last = {screen, event.timestamp(), {}, false, true};
  }
  return ignored;
}
