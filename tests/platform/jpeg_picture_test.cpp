// jpeg_picture_test.cpp: decoding good, damaged and embedded JPEG pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

#include "tests/platform/platform_test_support.h"
#include "ui/jpeg_picture.h"

namespace {

// A 37 x 23 picture, columns 0..17 RGB 200,30,30 and the rest 30,30,200, written by
// `cjpeg -quality 95` (libjpeg-turbo-progs) from a PPM of those pixels.
QByteArray RedBlue() { return TestData("red_blue_37x23.jpg"); }

// Everything written to stderr while `action` runs.
std::string CaptureStderr(const std::function<void()>& action) {
  std::fflush(stderr);
  std::FILE* sink = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(sink), STDERR_FILENO);
  action();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string written;
  std::rewind(sink);
  for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) written += static_cast<char>(c);
  std::fclose(sink);
  return written;
}

int MarkerOffset(const QByteArray& jpeg, char marker) {
  return static_cast<int>(jpeg.indexOf(QByteArray("\xFF", 1) + marker));
}

struct TDamageCase {
  const char* Name;
  std::function<QByteArray(QByteArray)> Damage;
};

const TDamageCase Damaged[] = {
    {"Empty", [](QByteArray) { return QByteArray(); }},
    {"NotAJpeg", [](QByteArray) { return QByteArray("GIF89a, not a JPEG at all"); }},
    {"HeaderOnly", [](QByteArray jpeg) { return jpeg.left(MarkerOffset(jpeg, '\xDA')); }},
    {"TruncatedInTheScan", [](QByteArray jpeg) { return jpeg.left(jpeg.size() * 3 / 4); }},
    {"ZeroHeightInFrameHeader",
     [](QByteArray jpeg) {
       const int sof = MarkerOffset(jpeg, '\xC0');  // FF C0, length, precision, height, width
       jpeg[sof + 5] = 0;
       jpeg[sof + 6] = 0;
       return jpeg;
     }},
    {"UnknownMarkerInTheScan",
     [](QByteArray jpeg) {
       const int middle = (MarkerOffset(jpeg, '\xDA') + static_cast<int>(jpeg.size())) / 2;
       jpeg[middle] = '\xFF';
       jpeg[middle + 1] = '\x01';
       return jpeg;
     }},
};

class DamagedJpegTest : public testing::TestWithParam<TDamageCase> {};

// A case prints as its name, in test names and failure messages alike.
void PrintTo(const TDamageCase& c, std::ostream* out) { *out << c.Name; }

TEST_P(DamagedJpegTest, GivesAnEmptyImageSilently) {
  ASSERT_FALSE(RedBlue().isEmpty());
  const QByteArray damaged = GetParam().Damage(RedBlue());
  QImage image(1, 1, QImage::Format_RGB32);
  const std::string written = CaptureStderr([&] { image = DecodeJpeg(damaged); });
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(written, "");
}

INSTANTIATE_TEST_SUITE_P(Jpeg, DamagedJpegTest, testing::ValuesIn(Damaged),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(JpegTest, ValidPictureDecodesAtItsSizeAndColours) {
  const QImage image = DecodeJpeg(RedBlue());
  ASSERT_EQ(image.size(), QSize(37, 23));
  const QColor left = image.pixelColor(4, 11), right = image.pixelColor(32, 11);
  EXPECT_GT(left.red(), 150);
  EXPECT_LT(left.blue(), 80);
  EXPECT_GT(right.blue(), 150);
  EXPECT_LT(right.red(), 80);
}

// A picture shown smaller than it was drawn is decoded at the smallest of libjpeg's n/8 scales
// that still covers the size asked for; the colours stay where they were.
TEST(JpegTest, ScaledDecodeCoversTheSizeAskedForAndNoMore) {
  const struct {
    QSize AtLeast;
    QSize Decoded;
  } cases[] = {
      {QSize(5, 3), QSize(5, 3)},      // 1/8: 37 / 8 and 23 / 8 rounded up
      {QSize(6, 3), QSize(10, 6)},     // 1/8 is one pixel too narrow: 2/8
      {QSize(10, 6), QSize(10, 6)},
      {QSize(19, 12), QSize(19, 12)},  // 4/8
      {QSize(33, 2), QSize(33, 21)},   // 7/8: the wider side decides
      {QSize(37, 23), QSize(37, 23)},
      {QSize(100, 100), QSize(37, 23)},  // never larger than the picture
      {QSize(), QSize(37, 23)},
  };
  EXPECT_EQ(JpegSize(RedBlue()), QSize(37, 23));
  for (const auto& c : cases) {
    const QImage image = DecodeJpeg(RedBlue(), c.AtLeast);
    ASSERT_EQ(image.size(), c.Decoded) << c.AtLeast.width() << " x " << c.AtLeast.height();
    EXPECT_GT(image.pixelColor(0, image.height() / 2).red(), 150);
    EXPECT_GT(image.pixelColor(image.width() - 1, image.height() / 2).blue(), 150);
  }
  EXPECT_EQ(JpegSize(QByteArray("not a JPEG")), QSize());
}

TEST(JpegTest, EveryEmbeddedPictureDecodesAndIsSharedBetweenItsUsers) {
  const QStringList files = QDir(QStringLiteral(":/pictures")).entryList();
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    const QString name = file.chopped(4);  // ".jpg"
    const QImage first = LoadPicture(name);
    EXPECT_FALSE(first.isNull()) << name.toStdString();
    EXPECT_EQ(first.cacheKey(), LoadPicture(name).cacheKey()) << name.toStdString();
  }
  EXPECT_TRUE(LoadPicture(QStringLiteral("no_such_picture")).isNull());
}

// A decode started ahead on a thread of its own is the one LoadPicture then returns, with the
// pixels of a decode made there and then; one for another size leaves that size's decode alone.
TEST(JpegTest, APrefetchedDecodeIsTheOneLoadPictureGives) {
  const QString name = QStringLiteral("Img_kulak");
  const QSize small(120, 126), large(300, 310);
  QFile file(QStringLiteral(":/pictures/%1.jpg").arg(name));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  PrefetchPicture(name, small);
  PrefetchPicture(name, small);  // a second request for the same decode starts nothing
  const QImage prefetched = LoadPicture(name, small);
  EXPECT_EQ(prefetched, DecodeJpeg(bytes, small));
  EXPECT_EQ(prefetched.cacheKey(), LoadPicture(name, small).cacheKey());
  PrefetchPicture(name, small);  // decoded already: nothing to do
  EXPECT_EQ(prefetched.cacheKey(), LoadPicture(name, small).cacheKey());
  PrefetchPicture(name, QSize(60, 63));
  EXPECT_EQ(LoadPicture(name, large), DecodeJpeg(bytes, large));
  EXPECT_EQ(LoadPicture(name, QSize(60, 63)), DecodeJpeg(bytes, QSize(60, 63)));
}

}  // namespace
