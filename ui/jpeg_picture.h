// jpeg_picture.h: decodes the JPEG pictures of the dialogue with libjpeg.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG bytes into an RGB32 image. A damaged, truncated or otherwise undecodable picture
// (libjpeg errors and warnings alike) gives a null QImage; nothing is written to stderr.
// With `atLeast` given, libjpeg decodes at the smallest of its scales n/8 that is still at least
// that large (or at full size): a picture shown much smaller than it was drawn costs a fraction
// of a full decode.
QImage DecodeJpeg(const QByteArray& bytes, QSize atLeast = QSize());

// The pixel size of a JPEG, read from its header alone; empty when it has none.
QSize JpegSize(const QByteArray& bytes);

// The embedded picture ":/pictures/<name>.jpg", decoded on first use and shared by every later
// caller (QImage is implicitly shared). A missing or undecodable picture gives a null QImage.
QImage LoadPicture(const QString& name);
// The same picture for drawing `atLeast` device pixels large: decoded from the smallest of its
// variants whose pixels cover that size (<name>.jpg, <name>@2x.jpg, <name>@3x.jpg, those that
// exist; the largest when none covers it), at the smallest n/8 scale that still covers it (see
// DecodeJpeg). Shared the same way. Null when <name>.jpg itself is missing or undecodable.
QImage LoadPicture(const QString& name, QSize atLeast);
// Starts the decode that LoadPicture(name, atLeast) would make on a thread of its own, so that
// LoadPicture finds it done, or waits for it instead of decoding again (the start decodes the
// greeting's picture while the fonts are being found). Call from the interface thread.
void PrefetchPicture(const QString& name, QSize atLeast);
// The stored size of <name>.jpg: the size the picture modes scale from, whichever variant is
// drawn. For an embedded picture the size the build read from it (assets/picture_sizes.h),
// without touching its bytes; in a test's own folder, from the file's header alone.
QSize PictureSize(const QString& name);
// Where the pictures are looked for, ":/pictures" unless a test has made its own.
void SetPictureFolder(const QString& folder);
