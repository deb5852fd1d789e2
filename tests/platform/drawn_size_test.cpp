// drawn_size_test.cpp: the size every picture of the screens and interludes takes in its rectangle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/common/picture_sizes.h"
#include "tests/platform/platform_test_support.h"
#include "ui/controls.h"

namespace {

struct TPictureCase {
  const char* Name;
  TPictureMode Mode;
  QSize Stored;
  QSize Rect;
  QSize Drawn;
};

// Every picture of the dialogue with the sizes its layout was made with, and two cases that are
// not in the layout: the natural size when no mode is given, and nothing for no picture.
std::vector<TPictureCase> Cases() {
  std::vector<TPictureCase> cases;
  for (const TPictureSize& picture : PictureSizes)
    cases.push_back({picture.Element, picture.Mode, picture.Stored, picture.Rect, picture.Drawn});
  cases.push_back({"NoMode", TPictureMode::None, {300, 200}, {100, 100}, {300, 200}});
  cases.push_back({"NoPicture", TPictureMode::ProportionalStretch, {0, 0}, {100, 100}, {0, 0}});
  return cases;
}

void PrintTo(const TPictureCase& picture, std::ostream* out) { *out << picture.Name; }

class DrawnSizeTest : public testing::TestWithParam<TPictureCase> {};

TEST_P(DrawnSizeTest, MatchesTheLayout) {
  const TPictureCase& picture = GetParam();
  EXPECT_EQ(DrawnSize(picture.Mode, picture.Stored, picture.Rect), picture.Drawn);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DrawnSizeTest, testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
