// svg_painter_none.cpp: a build without Qt Svg writes no SVG.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slovarik/svg_painter.h"

bool CanWriteSvg() { return false; }

bool PaintSvg(QIODevice&, QSizeF, const QString&, const QString&,
              const std::function<void(QPainter&)>&) {
  return false;
}
