// picture_variants_test.cpp: a picture is drawn from the smallest of its variants (name.jpg,
// name@2x.jpg, name@3x.jpg) whose pixels cover the size it is drawn at in device pixels.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "ui/controls.h"
#include "ui/jpeg_picture.h"

namespace {

const QColor Red(220, 30, 30), Green(30, 200, 30), Blue(30, 30, 220);

// Which variant a decode came from, by its colour: the base is red, @2x green, @3x blue.
char Variant(const QImage& image) {
  const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
  if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return 'r';
  if (c.green() > 150 && c.red() < 100 && c.blue() < 100) return 'g';
  if (c.blue() > 150 && c.red() < 100 && c.green() < 100) return 'b';
  return '?';
}

// A folder of pictures of 40 x 20 stored pixels: "full" has all three variants, "no2x" the base
// and @3x only, "base" the base alone, "orphan" a @2x without its base.
class PictureVariantsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    Write("full", "", 40, 20, Red);
    Write("full", "@2x", 80, 40, Green);
    Write("full", "@3x", 120, 60, Blue);
    Write("no2x", "", 40, 20, Red);
    Write("no2x", "@3x", 120, 60, Blue);
    Write("base", "", 40, 20, Red);
    Write("orphan", "@2x", 80, 40, Green);
    SetPictureFolder(FFolder.path());
  }
  void TearDown() override { SetPictureFolder(QStringLiteral(":/pictures")); }
  void Write(const char* name, const char* suffix, int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(FFolder.filePath(QStringLiteral("%1%2.jpg").arg(name, suffix)), "JPG", 95));
  }
  QTemporaryDir FFolder;
};

TEST_F(PictureVariantsTest, SmallestVariantThatCoversTheDeviceSize) {
  const struct {
    const char* Name;
    QSize AtLeast;
    char Variant;
    QSize Decoded;
  } cases[] = {
      {"full", QSize(), 'r', {40, 20}},          // no size: the stored picture itself
      {"full", {20, 10}, 'r', {20, 10}},         // smaller: the base at 4/8
      {"full", {40, 20}, 'r', {40, 20}},
      {"full", {41, 20}, 'g', {50, 25}},         // one pixel more: @2x at 5/8
      {"full", {80, 40}, 'g', {80, 40}},
      {"full", {60, 41}, 'b', {90, 45}},         // the height decides: @3x at 6/8, 5/8 is 38 high
      {"full", {500, 500}, 'b', {120, 60}},      // larger than any: the largest
      {"no2x", {41, 20}, 'b', {45, 23}},         // no @2x: @3x at 3/8
      {"base", {80, 40}, 'r', {40, 20}},         // no variant: the base, enlarged when drawn
  };
  for (const auto& c : cases) {
    const QImage image = LoadPicture(QString::fromLatin1(c.Name), c.AtLeast);
    const std::string where = std::string(c.Name) + " at " + std::to_string(c.AtLeast.width()) +
                              " x " + std::to_string(c.AtLeast.height());
    EXPECT_EQ(Variant(image), c.Variant) << where;
    EXPECT_EQ(image.size(), c.Decoded) << where;
  }
}

TEST_F(PictureVariantsTest, TheStoredSizeIsTheBasesAndAVariantAloneIsNoPicture) {
  EXPECT_EQ(PictureSize(QStringLiteral("full")), QSize(40, 20));
  EXPECT_EQ(PictureSize(QStringLiteral("no2x")), QSize(40, 20));
  EXPECT_EQ(PictureSize(QStringLiteral("orphan")), QSize());
  EXPECT_TRUE(LoadPicture(QStringLiteral("orphan"), QSize(80, 40)).isNull());
}

// The widget keeps its logical drawn size from the stored one; what changes with the device
// pixel ratio is only which pixels fill it. An enlarged picture (one stored smaller than it is
// drawn) takes @2x already at 1x.
TEST_F(PictureVariantsTest, TheWidgetDrawsTheVariantItsDevicePixelsNeed) {
  const struct {
    TPictureMode Mode;
    QSize Rect;
    qreal Ratio;
    QSize Drawn;
    char Variant;
  } cases[] = {
      {TPictureMode::Proportional, {40, 20}, 1.0, {40, 20}, 'r'},
      {TPictureMode::Proportional, {40, 20}, 1.5, {40, 20}, 'g'},
      {TPictureMode::Proportional, {40, 20}, 2.0, {40, 20}, 'g'},
      {TPictureMode::Proportional, {40, 20}, 2.5, {40, 20}, 'b'},
      {TPictureMode::ProportionalStretch, {46, 30}, 1.0, {46, 23}, 'g'},  // enlarged
      {TPictureMode::Stretch, {30, 15}, 1.0, {30, 15}, 'r'},             // shrunk
  };
  for (const auto& c : cases) {
    TImage image(QStringLiteral("full"), c.Mode, nullptr);
    image.resize(c.Rect);
    EXPECT_EQ(image.DrawnSize(), c.Drawn);
    EXPECT_EQ(image.StoredSize(), QSize(40, 20));
    QImage target(QSize(int(c.Rect.width() * c.Ratio), int(c.Rect.height() * c.Ratio)),
                  QImage::Format_RGB32);
    target.setDevicePixelRatio(c.Ratio);
    target.fill(Qt::white);
    image.render(&target);
    const std::string where = "at " + std::to_string(c.Ratio);
    EXPECT_EQ(Variant(image.Picture(c.Ratio)), c.Variant) << where;
    EXPECT_EQ(Variant(target.copy(0, 0, int(c.Drawn.width() * c.Ratio) - 1,
                                  int(c.Drawn.height() * c.Ratio) - 1)),
              c.Variant)
        << where;
  }
}

}  // namespace
