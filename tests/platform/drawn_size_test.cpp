// drawn_size_test.cpp: the size every picture of the screens and interludes takes in its rectangle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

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

// Every picture of the dialogue with the sizes its layout was made with.
const TPictureCase Pictures[] = {
    {"Img_privet", TPictureMode::ProportionalStretch, {563, 640}, {147, 159}, {139, 159}},
    {"Img_animate", TPictureMode::ProportionalStretch, {119, 142}, {142, 165}, {138, 165}},
    {"Img_zagadyvaj", TPictureMode::Proportional, {398, 500}, {194, 246}, {194, 243}},
    {"Image1", TPictureMode::Proportional, {308, 433}, {172, 239}, {170, 239}},
    {"Img_ugadal_da_net", TPictureMode::Proportional, {400, 500}, {190, 229}, {183, 229}},
    {"Img_vopros", TPictureMode::Proportional, {338, 391}, {180, 206}, {178, 206}},
    {"Img_ugadal_1", TPictureMode::Proportional, {234, 390}, {149, 241}, {144, 241}},
    {"Img_devochka", TPictureMode::Stretch, {290, 400}, {183, 256}, {183, 256}},
    {"Img_zagadal_2", TPictureMode::Proportional, {150, 250}, {156, 256}, {150, 250}},
    {"Img_sdayus", TPictureMode::Stretch, {371, 615}, {200, 316}, {200, 316}},
    {"Img_neznayu", TPictureMode::ProportionalStretch, {384, 480}, {227, 282}, {225, 282}},
    {"Img_fantaser", TPictureMode::Proportional, {321, 358}, {265, 292}, {261, 292}},
    {"Img_kosmonavt", TPictureMode::Proportional, {356, 280}, {247, 194}, {247, 194}},
    {"Img_nu_i_ladno", TPictureMode::Proportional, {368, 699}, {137, 258}, {135, 258}},
    {"Img_pomogi", TPictureMode::Proportional, {456, 511}, {195, 218}, {194, 218}},
    {"Img_slovo2", TPictureMode::Proportional, {600, 429}, {272, 195}, {272, 194}},
    {"Img_proverka", TPictureMode::Stretch, {148, 177}, {122, 154}, {122, 154}},
    {"Img_kulak", TPictureMode::Proportional, {488, 511}, {185, 194}, {185, 194}},
    {"Img_spasibo", TPictureMode::Proportional, {430, 541}, {173, 215}, {170, 215}},
    {"Img_dogdik", TPictureMode::Stretch, {264, 344}, {164, 207}, {164, 207}},
    {"Img_multik", TPictureMode::Stretch, {479, 400}, {250, 211}, {250, 211}},
    {"Img_Plushki", TPictureMode::Stretch, {407, 437}, {196, 227}, {196, 227}},
    {"Img_Parashut", TPictureMode::Stretch, {440, 568}, {176, 225}, {176, 225}},
    {"Img_Chitaet", TPictureMode::Stretch, {308, 433}, {195, 248}, {195, 248}},
    {"Img_Trava", TPictureMode::Stretch, {310, 355}, {223, 248}, {223, 248}},
    {"Img_V_okno", TPictureMode::Stretch, {513, 510}, {230, 251}, {230, 251}},
    {"Img_Gulyat", TPictureMode::Stretch, {268, 483}, {176, 269}, {176, 269}},
    {"Img_Tupoy", TPictureMode::Stretch, {430, 541}, {190, 234}, {190, 234}},
    {"Img_Kamen", TPictureMode::Stretch, {224, 378}, {161, 235}, {161, 235}},
    {"Img_Duraki", TPictureMode::Stretch, {256, 255}, {192, 190}, {192, 190}},
    {"Img_krokodil", TPictureMode::Stretch, {562, 511}, {218, 218}, {218, 218}},
    {"Img_Luna", TPictureMode::Stretch, {300, 402}, {174, 251}, {174, 251}},
    {"Img_Spat", TPictureMode::Stretch, {352, 413}, {176, 218}, {176, 218}},
    {"Img_Lugok", TPictureMode::Stretch, {150, 250}, {172, 272}, {172, 272}},
    {"Img_Hvastun", TPictureMode::Stretch, {456, 511}, {181, 221}, {181, 221}},
    // Not in the layout: the natural size when no mode is given, and nothing for no picture.
    {"NoMode", TPictureMode::None, {300, 200}, {100, 100}, {300, 200}},
    {"NoPicture", TPictureMode::ProportionalStretch, {0, 0}, {100, 100}, {0, 0}},
};

class DrawnSizeTest : public testing::TestWithParam<TPictureCase> {};

TEST_P(DrawnSizeTest, MatchesTheLayout) {
  const TPictureCase& picture = GetParam();
  EXPECT_EQ(DrawnSize(picture.Mode, picture.Stored, picture.Rect), picture.Drawn);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DrawnSizeTest, testing::ValuesIn(Pictures),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
