// jpeg_picture.cpp: libjpeg decoding with an error manager that returns instead of exiting.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/jpeg_picture.h"

#include <QFile>
#include <QHash>
#include <QResource>
#include <QSysInfo>

#include <algorithm>
#include <future>
#include <map>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <vector>

#include "assets/picture_sizes.h"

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

constexpr QLatin1StringView EmbeddedFolder(":/pictures");

QString& PictureFolder() {
  static QString folder = EmbeddedFolder;
  return folder;
}

// The bytes of a file; an uncompressed resource (a JPEG gains nothing from compression, so rcc
// stores it as it is) is read in place, without a copy.
QByteArray FileBytes(const QString& path) {
  if (path.startsWith(QLatin1Char(':'))) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
      return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                     static_cast<qsizetype>(resource.size()));
    return resource.uncompressedData();
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size of the picture file `stem` + ".jpg" in the picture folder; empty when there is none.
// An embedded picture's size is the build's: reading its header would bring its pages, and the
// pages around them, into memory, for a picture the window may never show.
QSize FileSize(const QString& stem) {
  if (PictureFolder() == EmbeddedFolder)
    return EmbeddedPictureSize(QStringView(stem).sliced(EmbeddedFolder.size() + 1));
  const QString path = stem + QStringLiteral(".jpg");
  return QFile::exists(path) ? JpegSize(FileBytes(path)) : QSize();
}

struct TVariant {
  QString Path;
  QSize Size;
};

// The files of one picture: <name>.jpg, whose size is the stored size the layout scales from,
// and, read only when a drawing needs more pixels than it has, those of <name>@2x.jpg and
// <name>@3x.jpg that exist, drawn at twice and three times as many pixels, smallest first.
// Reading a header touches the file's pages, and a picture shrunk on the window (most are, at
// scale 1) never needs its variants. A variant whose header cannot be read is left out; without
// a readable <name>.jpg there is no picture at all.
struct TPictureFiles {
  TVariant Base;
  bool LargerRead = false;
  std::vector<TVariant> Larger;
};

TPictureFiles& Files(const QString& name) {
  static QHash<QString, TPictureFiles> known;
  const QString base = PictureFolder() + QLatin1Char('/') + name;
  auto found = known.find(base);
  if (found == known.end()) {
    TPictureFiles files;
    files.Base.Path = base + QStringLiteral(".jpg");
    files.Base.Size = FileSize(base);
    found = known.insert(base, files);
  }
  return *found;
}

const std::vector<TVariant>& Larger(TPictureFiles& files) {
  if (files.LargerRead) return files.Larger;
  files.LargerRead = true;
  const QString stem = files.Base.Path.chopped(4);  // ".jpg"
  for (const char* suffix : {"@2x", "@3x"}) {
    const QString variant = stem + QLatin1String(suffix);
    const QSize size = FileSize(variant);
    if (!size.isEmpty()) files.Larger.push_back({variant + QStringLiteral(".jpg"), size});
  }
  std::stable_sort(files.Larger.begin(), files.Larger.end(),
                   [](const TVariant& a, const TVariant& b) {
                     return qint64(a.Size.width()) * a.Size.height() <
                            qint64(b.Size.width()) * b.Size.height();
                   });
  return files.Larger;
}

bool Covers(QSize size, QSize atLeast) {
  return size.width() >= atLeast.width() && size.height() >= atLeast.height();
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

namespace {

// The file a drawing `atLeast` large is decoded from, and the key of that decode: without a
// size the stored picture itself; with one the smallest file that covers it, or the largest
// there is; one key per file and n/8 scale. Null path when there is no picture.
struct TDecodeChoice {
  QString Path;
  QString Key;
};

TDecodeChoice Choose(const QString& name, QSize atLeast) {
  TPictureFiles& files = Files(name);
  if (files.Base.Size.isEmpty()) return {};
  const TVariant* chosen = &files.Base;
  if (atLeast.isValid() && !Covers(files.Base.Size, atLeast)) {
    for (const TVariant& variant : Larger(files)) {
      chosen = &variant;
      if (Covers(variant.Size, atLeast)) break;
    }
  }
  const unsigned n =
      ScaleEighths(unsigned(chosen->Size.width()), unsigned(chosen->Size.height()), atLeast);
  return {chosen->Path, chosen->Path + QLatin1Char('/') + QString::number(n)};
}

// Both used from the interface thread only; a worker thread sees nothing but its bytes.
QHash<QString, QImage>& Decoded() {
  static QHash<QString, QImage> decoded;
  return decoded;
}
std::map<QString, std::future<QImage>>& Pending() {
  static std::map<QString, std::future<QImage>> pending;
  return pending;
}

}  // namespace

QImage LoadPicture(const QString& name, QSize atLeast) {
  const TDecodeChoice choice = Choose(name, atLeast);
  if (choice.Path.isEmpty()) return {};
  // One entry per file and scale: the few places that share a picture share its decode.
  QHash<QString, QImage>& decoded = Decoded();
  auto found = decoded.constFind(choice.Key);
  if (found != decoded.constEnd()) return *found;
  QImage image;
  if (const auto pending = Pending().find(choice.Key); pending != Pending().end()) {
    image = pending->second.get();
    Pending().erase(pending);
  } else {
    image = DecodeJpeg(FileBytes(choice.Path), atLeast);
  }
  return *decoded.insert(choice.Key, image);
}

void PrefetchPicture(const QString& name, QSize atLeast) {
  const TDecodeChoice choice = Choose(name, atLeast);
  if (choice.Path.isEmpty() || Decoded().contains(choice.Key) || Pending().count(choice.Key))
    return;
  Pending().emplace(choice.Key,
                    std::async(std::launch::async, [bytes = FileBytes(choice.Path), atLeast] {
                      return DecodeJpeg(bytes, atLeast);
                    }));
}

QSize PictureSize(const QString& name) { return Files(name).Base.Size; }

void SetPictureFolder(const QString& folder) { PictureFolder() = folder; }
