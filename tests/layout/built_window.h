// built_window.h: the window built from its tables, and pixel helpers for the layout tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

// The main window's client area as the game builds it: a 479 x 391 widget in the window's font
// with the 19 screens and the help overlay, and the 16 interlude panels added to GrBx_egik after
// its own elements, all panels hidden. The widget is shown, so that pointer hit tests and
// visibility work as on screen.
class TBuiltWindow {
public:
  TBuiltWindow();
  ~TBuiltWindow();
  QWidget* Root() const { return FRoot.get(); }
  // The widget of that name anywhere in the window; fails the current test when there is none.
  QWidget* Find(const QString& name) const;
  template <class T>
  T* Find(const QString& name) const {
    return qobject_cast<T*>(Find(name));
  }

private:
  std::unique_ptr<QWidget> FRoot;
};

// Fails the test run unless Tahoma (the system's or the Wine faces) is available.
void RequireTahoma();

// The widget as it paints itself, background and children included.
QImage Grab(QWidget* widget);

// Pixels within `tolerance` of `colour` in every channel.
int CountNear(const QImage& image, const QColor& colour, int tolerance = 40);

// The bounding box of the pixels that differ from `background` by more than `threshold` in some
// channel; an empty rect when there are none.
QRect InkBounds(const QImage& image, const QColor& background, int threshold = 48);

// Per column: whether it has a pixel that differs from `background` (as InkBounds).
QVector<bool> InkColumns(const QImage& image, const QColor& background, int threshold = 48);
