// jpeg_picture.h: decodes the JPEG pictures of the dialogue with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG bytes into an RGB32 image. A damaged, truncated or otherwise undecodable picture
// (libjpeg errors and warnings alike) gives a null QImage; nothing is written to stderr.
QImage DecodeJpeg(const QByteArray& bytes);

// The embedded picture ":/pictures/<name>.jpg", decoded on first use and shared by every later
// caller (QImage is implicitly shared). A missing or undecodable picture gives a null QImage.
QImage LoadPicture(const QString& name);
