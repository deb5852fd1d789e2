// picture_sizes.h: the pixel size of every embedded picture file, known without reading it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QStringView>

// The size of the embedded file ":/pictures/<file>.jpg" (`file` with its "@2x" or "@3x"), read
// from its header when the build was configured; invalid for a file that is not embedded.
// Asking a picture's header at run time would bring its pages into memory, and the window
// asks the size of each of its 34 pictures while it builds.
QSize EmbeddedPictureSize(QStringView file);
