// button_look.h: where a button lies in a grab of the window, and whether its focus ring shows,
// for the tests that look at rendered buttons.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "ui/element_table.h"
#include "ui/screens.h"

// The rectangle of the element named `name` in the window's coordinates, found in the window's
// rows; nothing when no row has that name.
inline std::optional<QRect> RowPlaceInWindow(const QString& name,
                                             std::span<const TElementRow> rows = WindowRows(),
                                             QPoint origin = {}) {
  for (const TElementRow& row : rows) {
    const QPoint at = origin + QPoint(row.Left, row.Top);
    if (name == QString::fromUtf8(row.Name)) return QRect(at, QSize(row.Width, row.Height));
    if (const auto found = RowPlaceInWindow(name, row.Children, at)) return found;
  }
  return std::nullopt;
}

// The whole device pixels inside `logical` at `ratio` device pixels per pixel.
inline QRect DeviceRectInside(const QRect& logical, qreal ratio) {
  const int left = int(std::ceil(logical.left() * ratio - 1e-6));
  const int top = int(std::ceil(logical.top() * ratio - 1e-6));
  const int right = int(std::floor((logical.left() + logical.width()) * ratio + 1e-6));
  const int bottom = int(std::floor((logical.top() + logical.height()) * ratio + 1e-6));
  return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

// The width of the focus ring in device pixels: two pixels, never less than two device pixels.
inline int FocusRingWidth(qreal ratio) { return std::max(2, int(std::lround(2 * ratio))); }

// The longest run of `ink` met going inwards from the middle of one side of `device`, over the
// outer five pixels of the button (short of its caption).
inline int InkRunFromSide(const QImage& shot, const QRect& device, qreal ratio, int side,
                          QColor ink) {
  const QPoint middle = device.center();
  const QPoint starts[] = {{device.left(), middle.y()}, {middle.x(), device.top()},
                           {device.right(), middle.y()}, {middle.x(), device.bottom()}};
  const QPoint steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const int depth = int(std::ceil(5 * ratio));
  int best = 0, run = 0;
  for (int i = 0; i < depth; ++i) {
    const QPoint at = starts[side] + steps[side] * i;
    run = shot.valid(at) && shot.pixelColor(at) == ink ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// Whether the ring, a band of `ink` at least FocusRingWidth wide, runs along all four sides.
inline bool ShowsFocusRing(const QImage& shot, const QRect& device, qreal ratio, QColor ink) {
  for (int side = 0; side < 4; ++side)
    if (InkRunFromSide(shot, device, ratio, side, ink) < FocusRingWidth(ratio)) return false;
  return true;
}

// Whether no side shows any of `ink` near its edge.
inline bool ShowsNoRing(const QImage& shot, const QRect& device, qreal ratio, QColor ink) {
  for (int side = 0; side < 4; ++side)
    if (InkRunFromSide(shot, device, ratio, side, ink) > 0) return false;
  return true;
}
