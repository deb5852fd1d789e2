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
// The same picture decoded at least `atLeast` large (see DecodeJpeg), shared the same way.
QImage LoadPicture(const QString& name, QSize atLeast);
// Its full pixel size, without decoding it.
QSize PictureSize(const QString& name);
