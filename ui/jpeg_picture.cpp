// jpeg_picture.cpp: libjpeg decoding with an error manager that returns instead of exiting.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/jpeg_picture.h"

#include <QFile>
#include <QHash>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// libjpeg's default error_exit ends the process; ours jumps back into DecodeInto instead.
struct TJpegErrorManager {
  jpeg_error_mgr Base;  // first member, so libjpeg's pointer to it is a pointer to us
  std::jmp_buf Jump;
};

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
  std::longjmp(manager->Jump, 1);
}

// A warning means corrupt data (a premature end, a bad Huffman code): libjpeg would fill the rest
// with grey. A picture that is not what was drawn is treated like one that cannot be read.
void JumpOutOnWarning(j_common_ptr cinfo, int msgLevel) {
  if (msgLevel < 0) JumpOut(cinfo);
}

void SayNothing(j_common_ptr) {}

struct TDecodeState {
  jpeg_decompress_struct Info{};
  TJpegErrorManager Errors{};
  QImage Image;
};

// The smallest n/8 at which a width x height picture is still at least `atLeast` large.
unsigned ScaleEighths(unsigned width, unsigned height, QSize atLeast) {
  if (!atLeast.isValid()) return 8;
  for (unsigned n = 1; n < 8; ++n) {
    // libjpeg rounds the scaled size up
    if ((width * n + 7) / 8 >= unsigned(atLeast.width()) &&
        (height * n + 7) / 8 >= unsigned(atLeast.height()))
      return n;
  }
  return 8;
}

// Kept free of C++ objects with destructors between setjmp and any longjmp: everything the
// decode changes lives behind `state`, outside this frame, so the jump clobbers nothing.
bool DecodeInto(TDecodeState& state, const unsigned char* data, unsigned long size,
                QSize atLeast, bool headerOnly) {
  if (setjmp(state.Errors.Jump) != 0) return false;
  jpeg_create_decompress(&state.Info);
  jpeg_mem_src(&state.Info, data, size);
  jpeg_read_header(&state.Info, TRUE);
  if (headerOnly) return true;
  state.Info.scale_num = ScaleEighths(state.Info.image_width, state.Info.image_height, atLeast);
  state.Info.scale_denom = 8;
  // Straight into QImage's RGB32 layout (B, G, R, X in memory), with no conversion pass after.
  state.Info.out_color_space =
      QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  jpeg_start_decompress(&state.Info);
  if (state.Info.output_components != 4) return false;
  state.Image = QImage(static_cast<int>(state.Info.output_width),
                       static_cast<int>(state.Info.output_height), QImage::Format_RGB32);
  if (state.Image.isNull()) return false;  // dimensions too large to allocate
  while (state.Info.output_scanline < state.Info.output_height) {
    JSAMPROW row = state.Image.scanLine(static_cast<int>(state.Info.output_scanline));
    jpeg_read_scanlines(&state.Info, &row, 1);
  }
  jpeg_finish_decompress(&state.Info);
  return true;
}

}  // namespace

namespace {

bool Decode(TDecodeState& state, const QByteArray& bytes, QSize atLeast, bool headerOnly) {
  if (bytes.isEmpty()) return false;
  state.Info.err = jpeg_std_error(&state.Errors.Base);
  state.Errors.Base.error_exit = JumpOut;
  state.Errors.Base.emit_message = JumpOutOnWarning;
  state.Errors.Base.output_message = SayNothing;
  const bool decoded = DecodeInto(state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<unsigned long>(bytes.size()), atLeast, headerOnly);
  jpeg_destroy_decompress(&state.Info);
  return decoded;
}

QByteArray PictureBytes(const QString& name) {
  QFile file(QStringLiteral(":/pictures/%1.jpg").arg(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes, QSize atLeast) {
  TDecodeState state;
  return Decode(state, bytes, atLeast, false) ? state.Image : QImage();
}

QSize JpegSize(const QByteArray& bytes) {
  TDecodeState state;
  if (!Decode(state, bytes, QSize(), true)) return {};
  return {static_cast<int>(state.Info.image_width), static_cast<int>(state.Info.image_height)};
}

QImage LoadPicture(const QString& name) { return LoadPicture(name, QSize()); }

QImage LoadPicture(const QString& name, QSize atLeast) {
  // One entry per picture and scale: the few places that share a picture share its decode.
  static QHash<QString, QImage> decoded;
  const QByteArray bytes = PictureBytes(name);
  const QSize full = JpegSize(bytes);
  const unsigned n = ScaleEighths(unsigned(full.width()), unsigned(full.height()), atLeast);
  const QString key = name + QLatin1Char('/') + QString::number(n);
  auto found = decoded.constFind(key);
  if (found == decoded.constEnd()) found = decoded.insert(key, DecodeJpeg(bytes, atLeast));
  return *found;
}

QSize PictureSize(const QString& name) { return JpegSize(PictureBytes(name)); }
