// jpeg_picture.cpp: libjpeg decoding with an error manager that returns instead of exiting.
#include "ui/jpeg_picture.h"

#include <QFile>
#include <QHash>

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

// Kept free of C++ objects with destructors between setjmp and any longjmp: the only state
// lives behind `state`, which is not modified, so nothing is clobbered by the jump.
bool DecodeInto(TDecodeState& state, const unsigned char* data, unsigned long size) {
  if (setjmp(state.Errors.Jump) != 0) return false;
  jpeg_create_decompress(&state.Info);
  jpeg_mem_src(&state.Info, data, size);
  jpeg_read_header(&state.Info, TRUE);
  state.Info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&state.Info);
  if (state.Info.output_components != 3) return false;
  state.Image = QImage(static_cast<int>(state.Info.output_width),
                       static_cast<int>(state.Info.output_height), QImage::Format_RGB888);
  if (state.Image.isNull()) return false;  // dimensions too large to allocate
  while (state.Info.output_scanline < state.Info.output_height) {
    JSAMPROW row = state.Image.scanLine(static_cast<int>(state.Info.output_scanline));
    jpeg_read_scanlines(&state.Info, &row, 1);
  }
  jpeg_finish_decompress(&state.Info);
  return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  TDecodeState state;
  state.Info.err = jpeg_std_error(&state.Errors.Base);
  state.Errors.Base.error_exit = JumpOut;
  state.Errors.Base.emit_message = JumpOutOnWarning;
  state.Errors.Base.output_message = SayNothing;
  const bool decoded = DecodeInto(state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<unsigned long>(bytes.size()));
  jpeg_destroy_decompress(&state.Info);
  if (!decoded) return {};
  return state.Image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadPicture(const QString& name) {
  static QHash<QString, QImage> decoded;
  auto found = decoded.constFind(name);
  if (found != decoded.constEnd()) return *found;
  QFile file(QStringLiteral(":/pictures/%1.jpg").arg(name));
  QImage image;
  if (file.open(QIODevice::ReadOnly)) image = DecodeJpeg(file.readAll());
  decoded.insert(name, image);
  return image;
}
