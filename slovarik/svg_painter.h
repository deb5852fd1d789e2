// svg_painter.h: the tree's picture as SVG, where the build has Qt Svg.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>

#include <functional>

class QIODevice;

// Whether this build writes SVG (svg_painter_qt.cpp); the Windows build's Qt has no Svg module
// (svg_painter_none.cpp).
bool CanWriteSvg();

// Paints `draw` on an SVG of `size` (in pixels at 96 dots per inch) into `device`, with its
// title and description. False when this build writes no SVG.
bool PaintSvg(QIODevice& device, QSizeF size, const QString& title, const QString& description,
              const std::function<void(QPainter&)>& draw);
