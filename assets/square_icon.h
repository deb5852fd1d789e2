// square_icon.h: a program's square icon from the files drawn for each of its sizes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The square icon whose files are `<folder>/<prefix><n>.png`, each n x n, up to `largest` x
// `largest`; each file is read when first drawn. Every file is drawn for its own pixels (the small
// ones are a simpler drawing of their own), so a size asked for at a device pixel ratio above 1,
// as a window manager's icon is, is handed out as that size's own file at its own pixels, never a
// larger one resampled; any other size is the next larger file scaled down.
QIcon SquareIconFromFiles(const QString& folder, const QString& prefix, int largest);
