// tree_picture.h: the learnt tree as a diagram to print or hang on a wall: questions in boxes,
// «да» and «нет» on the branches, the words the host names, Кубырка at the root; as PDF (A4
// pages), PNG or SVG.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "engine/tree_tools.h"
#include "slovarik/svg_painter.h"

// The diagram is cut into numbered parts a few questions deep: where a branch goes on beyond a
// part, its word carries the number of the part that goes on, which starts with that word.
// A PDF has parts as wide as an A4 page across fits and as many pages as they fill; a PNG or an
// SVG is one poster of wider parts set in columns.
enum class TPictureKind { Pdf, Png, Svg };

// The kind a file name asks for by its extension (any case), or nothing.
std::optional<TPictureKind> PictureKindOf(const QString& path);

struct TPictureResult {
  QString Error;   // Russian, one line, empty when the picture was written
  int Pages = 0;   // the PDF's pages; 1 for a PNG or an SVG
  QSize Pixels;    // a PNG's size; the SVG's in its own units
};

// Draws `nodes` into `path`, replacing it only once the whole picture is written. Needs a
// QGuiApplication. `storePath`, when given, is never written over.
TPictureResult SaveTreePicture(TNodeSpan nodes, const QString& path,
                               const QString& storePath = QString());
