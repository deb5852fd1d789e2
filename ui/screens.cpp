// screens.cpp: the window's 19 dialogue screens and the help overlay, one row per element.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screens.h"

#include "ui/help_overlay.h"

namespace {

using enum TElementKind;
using enum TTextColour;
using enum TPictureMode;

// Every screen and inner frame lists its elements in the order they are created: among the
// frames, buttons and text boxes of one container a later one lies above an earlier one.
// Changing labels carry a sample text; the dialogue replaces it before the screen is shown.

constexpr TElementRow kGrBx_priglashenie[] = {
    {.Kind = Label, .Name = "Lb_priglashenie", .Left = 73, .Top = 248, .Width = 339, .Height = 29,
     .Text = "Хочешь со мной поиграть?", .FontPx = 24, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label3", .Left = 230, .Top = 96, .Width = 0, .Height = 29,
     .Text = "Я  Кубырка", .FontPx = 24, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label4", .Left = 32, .Top = 208, .Width = 404, .Height = 23,
     .Text = "Я могу угадать любое задуманное слово", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Image, .Name = "Img_privet", .Left = 24, .Top = 18, .Width = 147, .Height = 159,
     .Mode = ProportionalStretch, .Picture = "Img_privet",
     .AccessibleName = "Кубырка машет рукой и здоровается"},
    {.Kind = Label, .Name = "Label5", .Left = 250, .Top = 43, .Width = 106, .Height = 25,
     .Text = "Привет !!!", .FontPx = 21, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_igra_da", .Left = 96, .Top = 311, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 15, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_igra_net", .Left = 304, .Top = 311, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 15, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_zagadal_1[] = {
    {.Kind = Label, .Name = "Label1", .Left = 184, .Top = 110, .Width = 237, .Height = 25,
     .Text = "Загадай любое слово", .FontPx = 21, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label2", .Left = 237, .Top = 227, .Width = 102, .Height = 25,
     .Text = "Загадал?", .FontPx = 21, .Bold = true, .Colour = Green},
    {.Kind = Image, .Name = "Img_animate", .Left = 13, .Top = 37, .Width = 142, .Height = 165,
     .Mode = ProportionalStretch, .Picture = "Img_animate",
     .AccessibleName = "Кубырка ждёт, пока ты загадаешь слово"},
    {.Kind = Button, .Name = "Bt_zagadal_da", .Left = 158, .Top = 292, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_zagadal_net", .Left = 352, .Top = 289, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_zagadyvaj[] = {
    {.Kind = Image, .Name = "Img_zagadyvaj", .Left = 15, .Top = 30, .Width = 194, .Height = 246,
     .Mode = Proportional, .Picture = "Img_zagadyvaj",
     .AccessibleName = "Кубырка ждёт с песочными часами"},
    {.Kind = Label, .Name = "Label15", .Left = 240, .Top = 96, .Width = 184, .Height = 23,
     .Text = "Давай, загадывай!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label16", .Left = 266, .Top = 154, .Width = 108, .Height = 23,
     .Text = "Я подожду", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label17", .Left = 250, .Top = 227, .Width = 171, .Height = 23,
     .Text = "Ну, что, загадал?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_zagadyvaj_da", .Left = 144, .Top = 320, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_zagadyvaj_net", .Left = 334, .Top = 320, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_igrat_dalshe[] = {
    {.Kind = Image, .Name = "Image1", .Left = 19, .Top = 19, .Width = 172, .Height = 239,
     .Mode = Proportional, .Picture = "Image1__Img_Chitaet", .AccessibleName = "Кубырка с книжкой"},
    {.Kind = Label, .Name = "Label18", .Left = 228, .Top = 56, .Width = 208, .Height = 23,
     .Text = "Ты что ли, боишься?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label19", .Left = 215, .Top = 111, .Width = 173, .Height = 23,
     .Text = "Или слов больше", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label20", .Left = 248, .Top = 140, .Width = 199, .Height = 23,
     .Text = "никаких не знаешь?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label21", .Left = 255, .Top = 221, .Width = 137, .Height = 23,
     .Text = "Говори сразу,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label22", .Left = 205, .Top = 260, .Width = 241, .Height = 23,
     .Text = "будешь со мной играть?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Button, .Name = "Bt_igrat_dalshe_da", .Left = 134, .Top = 313, .Width = 75,
     .Height = 25, .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_igrat_dalshe_net", .Left = 328, .Top = 313, .Width = 75,
     .Height = 25, .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_otvet[] = {
    {.Kind = Label, .Name = "Lb_Otvet", .Left = 2, .Top = 15, .Width = 243, .Height = 41,
     .Text = "ёжик", .FontPx = 27, .Bold = true, .Colour = Maroon, .Flags = FillsFrame | WordWrap},
};

constexpr TElementRow kGrBx_egik[] = {
    {.Kind = Label, .Name = "Label6", .Left = 96, .Top = 28, .Width = 341, .Height = 23,
     .Text = "A я знаю, какое слово ты загадал!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label7", .Left = 240, .Top = 106, .Width = 106, .Height = 23,
     .Text = "Это слово:", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label9", .Left = 266, .Top = 264, .Width = 97, .Height = 23,
     .Text = "Я угадал?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Image, .Name = "Img_ugadal_da_net", .Left = 9, .Top = 67, .Width = 190, .Height = 229,
     .Mode = Proportional, .Picture = "Img_ugadal_da_net",
     .AccessibleName = "Кубырка хитро прищурился"},
    {.Kind = Frame, .Name = "GrBx_otvet", .Left = 205, .Top = 163, .Width = 247, .Height = 58,
     .FontPx = 11, .Children = kGrBx_otvet},
    {.Kind = Button, .Name = "Bt_egik_da", .Left = 177, .Top = 320, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 15, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_egik_net", .Left = 346, .Top = 320, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 15, .Bold = true, .Colour = WindowText, .TabOrder = 2,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGroupBox2[] = {
    {.Kind = Label, .Name = "Lb_tek_vopros", .Left = 2, .Top = 15, .Width = 451, .Height = 30,
     .Text = "Оно живое?", .FontPx = 19, .Bold = true, .Colour = Maroon, .Flags = FillsFrame},
};

constexpr TElementRow kGrBx_vopros[] = {
    {.Kind = Image, .Name = "Img_vopros", .Left = 11, .Top = 16, .Width = 180, .Height = 206,
     .Mode = Proportional, .Picture = "Img_vopros",
     .AccessibleName = "Кубырка тянет руку: у него вопрос"},
    {.Kind = Label, .Name = "Label8", .Left = 228, .Top = 82, .Width = 168, .Height = 23,
     .Text = "А можно я задам", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label82", .Left = 250, .Top = 126, .Width = 181, .Height = 23,
     .Text = "ещё один вопрос?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Button, .Name = "Bt_vopros_da", .Left = 96, .Top = 313, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_vopros_net", .Left = 324, .Top = 313, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
    {.Kind = Frame, .Name = "GroupBox2", .Left = 5, .Top = 236, .Width = 455, .Height = 47,
     .FontPx = 11, .Children = kGroupBox2},
};

constexpr TElementRow kGrBx_ugadal_1[] = {
    {.Kind = Image, .Name = "Img_ugadal_1", .Left = 6, .Top = 20, .Width = 149, .Height = 241,
     .Mode = Proportional, .Picture = "Img_ugadal_1", .AccessibleName = "Кубырка весело смеётся"},
    {.Kind = Label, .Name = "Label10", .Left = 240, .Top = 72, .Width = 81, .Height = 23,
     .Text = "Ха-ха !!!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label11", .Left = 177, .Top = 117, .Width = 270, .Height = 23,
     .Text = "Я же говорил, что я умный", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label12", .Left = 161, .Top = 159, .Width = 300, .Height = 23,
     .Text = "И смогу угадать любое слово!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label13", .Left = 215, .Top = 232, .Width = 83, .Height = 23,
     .Text = "Ну, что?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label14", .Left = 129, .Top = 277, .Width = 288, .Height = 23,
     .Text = "Будешь ещё со мной играть?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_ugadal_1_da", .Left = 144, .Top = 327, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_ugadal_1_net", .Left = 312, .Top = 326, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_devochka[] = {
    {.Kind = Image, .Name = "Img_devochka", .Left = 8, .Top = 21, .Width = 183, .Height = 256,
     .Mode = Stretch, .Picture = "Img_devochka",
     .AccessibleName = "Кубырка укоризненно грозит пальцем"},
    {.Kind = Label, .Name = "Label23", .Left = 255, .Top = 72, .Width = 119, .Height = 23,
     .Text = "Ладно тебе!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label24", .Left = 215, .Top = 125, .Width = 213, .Height = 23,
     .Text = "Что ты как девчонка!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label25", .Left = 215, .Top = 243, .Width = 217, .Height = 23,
     .Text = "Давай поиграем ещё?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_devchonka_da", .Left = 161, .Top = 314, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_devchonka_net", .Left = 346, .Top = 314, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_zagadal_2[] = {
    {.Kind = Image, .Name = "Img_zagadal_2", .Left = 15, .Top = 20, .Width = 156, .Height = 256,
     .Mode = Proportional, .Picture = "Img_zagadal_2__Img_Lugok",
     .AccessibleName = "Кубырка на зелёном лужке"},
    {.Kind = Label, .Name = "Label26", .Left = 252, .Top = 85, .Width = 103, .Height = 23,
     .Text = "Ну, давай!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label27", .Left = 240, .Top = 160, .Width = 159, .Height = 23,
     .Text = "Загадывай ещё!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label28", .Left = 248, .Top = 240, .Width = 89, .Height = 23,
     .Text = "Загадал?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_zagadal_2_da", .Left = 144, .Top = 313, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_zagadal_2_net", .Left = 328, .Top = 313, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_sdayus[] = {
    {.Kind = Image, .Name = "Img_sdayus", .Left = 9, .Top = 17, .Width = 200, .Height = 316,
     .Mode = Stretch, .Picture = "Img_sdayus", .AccessibleName = "Кубырка с белым флагом"},
    {.Kind = Label, .Name = "Label29", .Left = 228, .Top = 37, .Width = 90, .Height = 23,
     .Text = "Не знаю!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label30", .Left = 327, .Top = 73, .Width = 82, .Height = 23,
     .Text = "Сдаюсь!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label31", .Left = 260, .Top = 114, .Width = 158, .Height = 29,
     .Text = "Ты выиграл!", .FontPx = 24, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label32", .Left = 228, .Top = 182, .Width = 147, .Height = 23,
     .Text = "Говори, давай,", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label33", .Left = 270, .Top = 215, .Width = 126, .Height = 23,
     .Text = "какое слово ", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label34", .Left = 316, .Top = 244, .Width = 120, .Height = 23,
     .Text = "ты задумал:", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Edit, .Name = "Ed_sdayus", .Left = 225, .Top = 290, .Width = 222, .Height = 31,
     .FontPx = 19, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Какое слово ты задумал"},
    {.Kind = Button, .Name = "Bt_sdayus_ok", .Left = 368, .Top = 336, .Width = 75, .Height = 25,
     .Text = "ОК", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "ОК"},
};

constexpr TElementRow kGrBx_neznayu[] = {
    {.Kind = Image, .Name = "Img_neznayu", .Left = 7, .Top = 12, .Width = 227, .Height = 282,
     .Mode = ProportionalStretch, .Picture = "Img_neznayu",
     .AccessibleName = "Кубырка в недоумении разводит руками"},
    {.Kind = Label, .Name = "Label35", .Left = 260, .Top = 66, .Width = 127, .Height = 23,
     .Text = "Я таких слов", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label36", .Left = 281, .Top = 102, .Width = 173, .Height = 23,
     .Text = "даже и не знаю...", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label37", .Left = 255, .Top = 215, .Width = 127, .Height = 23,
     .Text = "Ты наверное", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label38", .Left = 274, .Top = 255, .Width = 169, .Height = 23,
     .Text = "их сам выдумал?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Button, .Name = "Bt_neznayu_da", .Left = 349, .Top = 321, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_neznayu_net", .Left = 215, .Top = 321, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_fantaser[] = {
    {.Kind = Image, .Name = "Img_fantaser", .Left = 10, .Top = 13, .Width = 265, .Height = 292,
     .Mode = Proportional, .Picture = "Img_fantaser",
     .AccessibleName = "Кубырка подмигивает и показывает язык"},
    {.Kind = Label, .Name = "Label39", .Left = 327, .Top = 72, .Width = 82, .Height = 23,
     .Text = "Ну ты и ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label40", .Left = 304, .Top = 125, .Width = 127, .Height = 25,
     .Text = "фантазёр!!!", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label41", .Left = 293, .Top = 232, .Width = 128, .Height = 23,
     .Text = "Будешь ещё ", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label42", .Left = 355, .Top = 274, .Width = 76, .Height = 23,
     .Text = "играть?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_fantaser_da", .Left = 174, .Top = 328, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_fantaser_net", .Left = 353, .Top = 328, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_kosmonavt[] = {
    {.Kind = Image, .Name = "Img_kosmonavt", .Left = 7, .Top = 15, .Width = 247, .Height = 194,
     .Mode = Proportional, .Picture = "Img_kosmonavt",
     .AccessibleName = "Кубырка мечтает стать космонавтом"},
    {.Kind = Label, .Name = "Label43", .Left = 271, .Top = 56, .Width = 175, .Height = 23,
     .Text = "Я, когда вырасту,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label44", .Left = 335, .Top = 93, .Width = 46, .Height = 23,
     .Text = "буду", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label45", .Left = 293, .Top = 140, .Width = 146, .Height = 25,
     .Text = "космонавтом", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label46", .Left = 17, .Top = 218, .Width = 123, .Height = 23,
     .Text = "А космонавт", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label47", .Left = 112, .Top = 242, .Width = 331, .Height = 23,
     .Text = "должен знать много разных слов", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label48", .Left = 99, .Top = 284, .Width = 322, .Height = 23,
     .Text = "Поможешь мне разучить слова?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_kosmonavt_da", .Left = 117, .Top = 327, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_kosmonavt_net", .Left = 324, .Top = 327, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_nu_i_ladno[] = {
    {.Kind = Image, .Name = "Img_nu_i_ladno", .Left = 15, .Top = 20, .Width = 137, .Height = 258,
     .Mode = Proportional, .Picture = "Img_nu_i_ladno",
     .AccessibleName = "Кубырка надулся и скрестил руки"},
    {.Kind = Label, .Name = "Label49", .Left = 205, .Top = 56, .Width = 116, .Height = 23,
     .Text = "Ну и ладно!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label50", .Left = 184, .Top = 105, .Width = 240, .Height = 23,
     .Text = "Не очень-то и хотелось!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label51", .Left = 158, .Top = 162, .Width = 300, .Height = 23,
     .Text = "И не нужна мне твоя помощь!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label52", .Left = 255, .Top = 207, .Width = 42, .Height = 23,
     .Text = "Вот!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label53", .Left = 197, .Top = 260, .Width = 222, .Height = 23,
     .Text = "А ещё играть будешь?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_nu_i_ladno_da", .Left = 196, .Top = 321, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_nu_i_ladno_net", .Left = 346, .Top = 318, .Width = 75,
     .Height = 25, .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_pomogi[] = {
    {.Kind = Image, .Name = "Img_pomogi", .Left = 14, .Top = 20, .Width = 195, .Height = 218,
     .Mode = Proportional, .Picture = "Img_pomogi__Img_Hvastun",
     .AccessibleName = "Кубырка с карандашом в руке"},
    {.Kind = Label, .Name = "Label54", .Left = 225, .Top = 28, .Width = 86, .Height = 23,
     .Text = "Напиши,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label55", .Left = 255, .Top = 57, .Width = 133, .Height = 23,
     .Text = "какой вопрос", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label56", .Left = 281, .Top = 86, .Width = 171, .Height = 23,
     .Text = "я должен задать,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label57", .Left = 215, .Top = 125, .Width = 159, .Height = 23,
     .Text = "чтобы отличить", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Lb_slovo_1", .Left = 240, .Top = 185, .Width = 119, .Height = 25,
     .Text = "кошка", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label59", .Left = 324, .Top = 216, .Width = 85, .Height = 23,
     .Text = "от слова", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Lb_slovo_2", .Left = 240, .Top = 245, .Width = 119, .Height = 25,
     .Text = "ёжик", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label58", .Left = 343, .Top = 154, .Width = 58, .Height = 23,
     .Text = "слово", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Edit, .Name = "Ed_vopros", .Left = 14, .Top = 285, .Width = 436, .Height = 31,
     .FontPx = 19, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Какой вопрос я должен задать"},
    {.Kind = Button, .Name = "Bt_pomogi_ok", .Left = 358, .Top = 328, .Width = 75, .Height = 25,
     .Text = "ОК", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "ОК"},
};

constexpr TElementRow kGroupBox1[] = {
    {.Kind = Label, .Name = "Lb_vopros", .Left = 2, .Top = 6, .Width = 449, .Height = 30,
     .Text = "Оно живое?", .FontPx = 19, .Bold = true, .Colour = Maroon, .Flags = FillsFrame},
};

constexpr TElementRow kGrBx_slovo_2[] = {
    {.Kind = Image, .Name = "Img_slovo2", .Left = 3, .Top = 14, .Width = 272, .Height = 195,
     .Mode = Proportional, .Picture = "Img_slovo2",
     .AccessibleName = "Кубырка задумался"},
    {.Kind = Label, .Name = "Label60", .Left = 293, .Top = 93, .Width = 64, .Height = 23,
     .Text = "А если", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label61", .Left = 292, .Top = 133, .Width = 151, .Height = 23,
     .Text = "на твой вопрос", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label62", .Left = 8, .Top = 262, .Width = 183, .Height = 23,
     .Text = "мне ответят  НЕТ, ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label63", .Left = 35, .Top = 289, .Width = 414, .Height = 23,
     .Text = "то какое слово мне нужно будет сказать?", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Edit, .Name = "Ed_slovo_2", .Left = 17, .Top = 322, .Width = 258, .Height = 31,
     .FontPx = 19, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Какое слово сказать, если ответят НЕТ"},
    {.Kind = Button, .Name = "Bt_slovo_2_ok", .Left = 344, .Top = 328, .Width = 75, .Height = 25,
     .Text = "ОК", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "ОК"},
    {.Kind = Frame, .Name = "GroupBox1", .Left = 6, .Top = 218, .Width = 453, .Height = 38,
     .FontPx = 3, .Children = kGroupBox1},
};

constexpr TElementRow kGroupBox3[] = {
    {.Kind = Label, .Name = "Lb_vopros_proverka", .Left = 2, .Top = 6, .Width = 433, .Height = 26,
     .Text = "Оно живое?", .FontPx = 19, .Bold = true, .Colour = Maroon, .Flags = FillsFrame},
};

constexpr TElementRow kGroupBox4[] = {
    {.Kind = Label, .Name = "Lb_slovo_proverka_da", .Left = 2, .Top = 6, .Width = 433, .Height = 25,
     .Text = "кошка", .FontPx = 19, .Bold = true, .Colour = Maroon, .Flags = FillsFrame},
};

constexpr TElementRow kGroupBox5[] = {
    {.Kind = Label, .Name = "Lb_slovo_proverka_net", .Left = 2, .Top = 6, .Width = 433,
     .Height = 25, .Text = "ёжик", .FontPx = 19, .Bold = true, .Colour = Maroon,
     .Flags = FillsFrame},
};

constexpr TElementRow kGrBx_proverka[] = {
    {.Kind = Image, .Name = "Img_proverka", .Left = 18, .Top = 12, .Width = 122, .Height = 154,
     .Mode = Stretch, .Picture = "Img_proverka", .AccessibleName = "Кубырка радостно улыбается"},
    {.Kind = Label, .Name = "Label64", .Left = 240, .Top = 25, .Width = 99, .Height = 25,
     .Text = "Спасибо!", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label65", .Left = 197, .Top = 53, .Width = 207, .Height = 23,
     .Text = "Ты мне очень помог!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label66", .Left = 158, .Top = 104, .Width = 75, .Height = 23,
     .Text = "Значит,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label67", .Left = 205, .Top = 133, .Width = 220, .Height = 23,
     .Text = "когда я задам вопрос:", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label68", .Left = 24, .Top = 209, .Width = 330, .Height = 21,
     .Text = "и мне ответят 'ДА', то я скажу слово:", .FontPx = 17, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label69", .Left = 24, .Top = 273, .Width = 383, .Height = 21,
     .Text = "а если мне ответят 'НЕТ', то я скажу слово:", .FontPx = 17, .Bold = true,
     .Colour = Navy},
    {.Kind = Label, .Name = "Label70", .Left = 129, .Top = 339, .Width = 110, .Height = 23,
     .Text = "Всё верно?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_proverka_da", .Left = 268, .Top = 341, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_proverka_net", .Left = 368, .Top = 341, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
    {.Kind = Frame, .Name = "GroupBox3", .Left = 15, .Top = 167, .Width = 437, .Height = 34,
     .FontPx = 3, .Children = kGroupBox3},
    {.Kind = Frame, .Name = "GroupBox4", .Left = 15, .Top = 236, .Width = 437, .Height = 33,
     .FontPx = 3, .Children = kGroupBox4},
    {.Kind = Frame, .Name = "GroupBox5", .Left = 15, .Top = 300, .Width = 437, .Height = 33,
     .FontPx = 3, .Children = kGroupBox5},
};

constexpr TElementRow kGrBx_kulak[] = {
    {.Kind = Image, .Name = "Img_kulak", .Left = 6, .Top = 15, .Width = 185, .Height = 194,
     .Mode = Proportional, .Picture = "Img_kulak", .AccessibleName = "Кубырка грозит кулаком"},
    {.Kind = Label, .Name = "Label75", .Left = 227, .Top = 56, .Width = 209, .Height = 23,
     .Text = "Пиши внимательнее!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label76", .Left = 205, .Top = 122, .Width = 195, .Height = 23,
     .Text = "А то сейчас как дам", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label77", .Left = 250, .Top = 155, .Width = 199, .Height = 23,
     .Text = "тебе кулаком в лоб!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label78", .Left = 81, .Top = 228, .Width = 362, .Height = 23,
     .Text = "Сразу все слова из головы вылетят!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label79", .Left = 20, .Top = 271, .Width = 309, .Height = 23,
     .Text = "Говори, будешь мне помогать?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_kulak_da", .Left = 103, .Top = 321, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_kulak_net", .Left = 305, .Top = 321, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_spasibo_igra[] = {
    {.Kind = Label, .Name = "Label74", .Left = 155, .Top = 31, .Width = 151, .Height = 23,
     .Text = "Ещё поиграем?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Button, .Name = "Bt_spasibo_da", .Left = 100, .Top = 77, .Width = 75, .Height = 25,
     .Text = "Д А", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 0,
     .AccessibleName = "Да"},
    {.Kind = Button, .Name = "Bt_spasibo_net", .Left = 293, .Top = 77, .Width = 75, .Height = 25,
     .Text = "Н Е Т", .FontPx = 16, .Bold = true, .Colour = WindowText, .TabOrder = 1,
     .AccessibleName = "Нет"},
};

constexpr TElementRow kGrBx_spasibo[] = {
    {.Kind = Image, .Name = "Img_spasibo", .Left = 18, .Top = 23, .Width = 173, .Height = 215,
     .Mode = Proportional, .Picture = "Img_spasibo__Img_Tupoy",
     .AccessibleName = "Кубырка чешет в затылке"},
    {.Kind = Label, .Name = "Label71", .Left = 215, .Top = 64, .Width = 132, .Height = 23,
     .Text = "Спасибо тебе", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label72", .Left = 312, .Top = 111, .Width = 103, .Height = 25,
     .Text = "большое!", .FontPx = 21, .Bold = true, .Colour = Navy},
    {.Kind = Frame, .Name = "GrBx_spasibo_igra", .Left = 3, .Top = 244, .Width = 458, .Height = 125,
     .FontPx = 11, .Children = kGrBx_spasibo_igra},
};

}  // namespace

std::span<const TElementRow> WindowRows() {
  // The help text comes from another translation unit, so these rows are built on first use.
  static const TElementRow kGrBx_Help[] = {
      {.Kind = Memo, .Name = "Memo_Help", .Left = 2, .Top = 15, .Width = 460, .Height = 356,
       .Text = HelpText(), .FontPx = 11, .AccessibleName = "Справка о программе"},
  };
  static const TElementRow kWindow[] = {
      {.Kind = Frame, .Name = "GrBx_priglashenie", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_priglashenie},
      {.Kind = Frame, .Name = "GrBx_zagadal_1", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_zagadal_1},
      {.Kind = Frame, .Name = "GrBx_zagadyvaj", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_zagadyvaj},
      {.Kind = Frame, .Name = "GrBx_igrat_dalshe", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_igrat_dalshe},
      {.Kind = Frame, .Name = "GrBx_egik", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_egik},
      {.Kind = Frame, .Name = "GrBx_vopros", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_vopros},
      {.Kind = Frame, .Name = "GrBx_ugadal_1", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_ugadal_1},
      {.Kind = Frame, .Name = "GrBx_devochka", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_devochka},
      {.Kind = Frame, .Name = "GrBx_zagadal_2", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_zagadal_2},
      {.Kind = Frame, .Name = "GrBx_sdayus", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_sdayus},
      {.Kind = Frame, .Name = "GrBx_neznayu", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_neznayu},
      {.Kind = Frame, .Name = "GrBx_fantaser", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_fantaser},
      {.Kind = Frame, .Name = "GrBx_kosmonavt", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_kosmonavt},
      {.Kind = Frame, .Name = "GrBx_nu_i_ladno", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_nu_i_ladno},
      {.Kind = Frame, .Name = "GrBx_pomogi", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_pomogi},
      {.Kind = Frame, .Name = "GrBx_slovo_2", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_slovo_2},
      {.Kind = Frame, .Name = "GrBx_proverka", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_proverka},
      {.Kind = Frame, .Name = "GrBx_kulak", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_kulak},
      {.Kind = Frame, .Name = "GrBx_spasibo", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_spasibo},
      {.Kind = Frame, .Name = "GrBx_Help", .Left = 8, .Top = 8, .Width = 464, .Height = 373,
       .FontPx = 11, .Children = kGrBx_Help},
  };
  return kWindow;
}
