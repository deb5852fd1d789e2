// svg_painter_qt.cpp: SVG through Qt Svg's generator.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/svg_painter.h"

#include <QSvgGenerator>

// Runs the caller's drawing function on a painter over Qt's SVG generator.
bool CanWriteSvg() { return true; }

bool PaintSvg(QIODevice& device, QSizeF size, const QString& title, const QString& description,
              const std::function<void(QPainter&)>& draw) {
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setTitle(title);
  svg.setDescription(description);
  svg.setResolution(96);
  svg.setSize(size.toSize());
  // Keeps the fractional size, which setSize rounds to whole pixels.
  svg.setViewBox(QRectF(QPointF(), size));
  QPainter painter(&svg);
  draw(painter);
  // The generator writes the document out on end, so it must precede the caller's commit.
  return painter.end();
}
