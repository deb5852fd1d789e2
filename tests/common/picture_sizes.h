// picture_sizes.h: every picture element of the screens and interludes with the sizes its
// layout was made with, for the tests of the decoder, the drawn sizes and the built window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include "ui/element_table.h"

// Pairs each picture element with its source size, its box and the size it takes when drawn, as
// constant data for tests to compare with. The mode decides how the first two sizes give the
// third: Stretch takes the box as it is, while the two proportional modes keep the picture's shape
// inside it. Nothing here works out Drawn, so a row whose picture, box or mode changes needs its
// last size changed by hand.
struct TPictureSize {
  const char* Element;  // the picture element's name
  // Not unique: Img_zagadal_2 and Img_Lugok share one JPEG, drawn 150x250 for the first and
  // 172x272 for the second, so rows are told apart by Element.
  const char* Picture;  // the embedded JPEG it shows, ":/pictures/<Picture>.jpg"
  // Proportional only shrinks: a 150x250 picture in a 156x256 box stays 150x250.
  // ProportionalStretch also enlarges: 119x142 in 142x165 grows to 138x165.
  TPictureMode Mode;
  QSize Stored;  // the picture's own pixel size
  QSize Rect;    // the element's rectangle
  // Where a proportional row is scaled, the longer side is fitted first and the other cut to whole
  // pixels: 563x640 in 147x159 takes height 159, then 563 * 159 / 640 = 139.9, so 139. If the
  // other side overflows, the fit turns round: 398x500 in 194x246 would be 195 wide, so width 194
  // gives height 243. The order matters for 356x280 in 247x194: width first gives 247x194, height
  // first would give 246x194.
  QSize Drawn;   // the size the picture then takes in it
};

inline constexpr TPictureSize PictureSizes[] = {
    // clang-format off
    // The screens.
    {"Img_privet", "Img_privet", TPictureMode::ProportionalStretch, {563, 640}, {147, 159}, {139, 159}},
    {"Img_animate", "Img_animate", TPictureMode::ProportionalStretch, {138, 165}, {142, 165}, {138, 165}},
    {"Img_zagadyvaj", "Img_zagadyvaj", TPictureMode::Proportional, {398, 500}, {194, 246}, {194, 243}},
    {"Image1", "Image1", TPictureMode::Proportional, {308, 433}, {172, 239}, {170, 239}},
    {"Img_ugadal_da_net", "Img_ugadal_da_net", TPictureMode::Proportional, {400, 500}, {190, 229}, {183, 229}},
    {"Img_vopros", "Img_vopros", TPictureMode::Proportional, {338, 391}, {180, 206}, {178, 206}},
    {"Img_ugadal_1", "Img_ugadal_1", TPictureMode::Proportional, {234, 390}, {149, 241}, {144, 241}},
    {"Img_devochka", "Img_devochka", TPictureMode::Stretch, {290, 400}, {183, 256}, {183, 256}},
    {"Img_zagadal_2", "Img_zagadal_2__Img_Lugok", TPictureMode::Proportional, {150, 250}, {156, 256}, {150, 250}},
    {"Img_sdayus", "Img_sdayus", TPictureMode::Stretch, {371, 615}, {200, 316}, {200, 316}},
    {"Img_neznayu", "Img_neznayu", TPictureMode::ProportionalStretch, {384, 480}, {227, 282}, {225, 282}},
    {"Img_fantaser", "Img_fantaser", TPictureMode::Proportional, {321, 358}, {265, 292}, {261, 292}},
    {"Img_kosmonavt", "Img_kosmonavt", TPictureMode::Proportional, {356, 280}, {247, 194}, {247, 194}},
    {"Img_nu_i_ladno", "Img_nu_i_ladno", TPictureMode::Proportional, {368, 699}, {137, 258}, {135, 258}},
    {"Img_pomogi", "Img_pomogi", TPictureMode::Proportional, {456, 511}, {195, 218}, {194, 218}},
    {"Img_slovo2", "Img_slovo2", TPictureMode::Proportional, {600, 429}, {272, 195}, {272, 194}},
    {"Img_proverka", "Img_proverka", TPictureMode::Stretch, {148, 177}, {122, 154}, {122, 154}},
    {"Img_kulak", "Img_kulak", TPictureMode::Proportional, {488, 511}, {185, 194}, {185, 194}},
    {"Img_spasibo", "Img_spasibo", TPictureMode::Proportional, {430, 541}, {173, 215}, {170, 215}},
    // The interludes.
    {"Img_dogdik", "Img_dogdik", TPictureMode::Stretch, {264, 344}, {164, 207}, {164, 207}},
    {"Img_multik", "Img_multik", TPictureMode::Stretch, {479, 400}, {250, 211}, {250, 211}},
    {"Img_Plushki", "Img_Plushki", TPictureMode::Stretch, {407, 437}, {196, 227}, {196, 227}},
    {"Img_Parashut", "Img_Parashut", TPictureMode::Stretch, {440, 568}, {176, 225}, {176, 225}},
    {"Img_Chitaet", "Img_Chitaet", TPictureMode::Stretch, {308, 433}, {195, 248}, {195, 248}},
    {"Img_Trava", "Img_Trava", TPictureMode::Stretch, {310, 355}, {223, 248}, {223, 248}},
    {"Img_V_okno", "Img_V_okno", TPictureMode::Stretch, {513, 510}, {230, 251}, {230, 251}},
    {"Img_Gulyat", "Img_Gulyat", TPictureMode::Stretch, {268, 483}, {176, 269}, {176, 269}},
    {"Img_Tupoy", "Img_Tupoy", TPictureMode::Stretch, {430, 541}, {190, 234}, {190, 234}},
    {"Img_Kamen", "Img_Kamen", TPictureMode::Stretch, {224, 378}, {161, 235}, {161, 235}},
    {"Img_Duraki", "Img_Duraki", TPictureMode::Stretch, {256, 255}, {192, 190}, {192, 190}},
    {"Img_krokodil", "Img_krokodil", TPictureMode::Stretch, {562, 511}, {218, 218}, {218, 218}},
    {"Img_Luna", "Img_Luna", TPictureMode::Stretch, {300, 402}, {174, 251}, {174, 251}},
    {"Img_Spat", "Img_Spat", TPictureMode::Stretch, {352, 413}, {176, 218}, {176, 218}},
    {"Img_Lugok", "Img_zagadal_2__Img_Lugok", TPictureMode::Stretch, {150, 250}, {172, 272}, {172, 272}},
    {"Img_Hvastun", "Img_Hvastun", TPictureMode::Stretch, {456, 511}, {181, 221}, {181, 221}},
    // clang-format on
};
