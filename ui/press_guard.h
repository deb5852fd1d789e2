// press_guard.h: a double click is one click: its second press never reaches another button.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;
class QMouseEvent;
class QObject;

// Children double-click buttons. The first press of a double click presses a button and its
// click shows the next screen; the second press would land on whatever button that screen has
// under the pointer, one the player never aimed at. Every button asks here about each left
// press (and the double-click event Qt sends after it) before acting on it.
//
// A press is ignored when it comes within the desktop's double-click interval and distance of
// the press before it and that press went to another button: the button under the pointer now
// was not there at the first press, or was shown by it. A second press on the same button, or
// a quick second click after the interval, counts as usual.
//
// A key bounces the same way: a second Space or Enter on a button, within the interval of the
// one before, after the screen that press showed has taken its place (and given its first
// button the focus), does nothing. A key between them, such as Tab, makes the next press a
// deliberate one; a held key's repeats are not presses of their own. A key a screen reader hands
// back carries no timestamp: it is timed by when it reaches the window, so a child who waits
// between two presses is heard twice.
class TPressGuard {
public:
  // True when `button` must do nothing with `event`, a left-button press or double click.
  static bool Ignores(const QObject* button, const QMouseEvent& event);
  // True when the key press `event` must do nothing; `screen` is the screen shown now. Asked
  // about every key press that reaches a button, and about every other key.
  static bool IgnoresKey(const QObject* screen, const QKeyEvent& event);
};
