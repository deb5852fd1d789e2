// interludes.cpp: the 16 interlude panels of the guess screen, one row per element.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interludes.h"

namespace {

using enum TElementKind;
using enum TTextColour;
using enum TPictureMode;

// Each panel: the host's picture at its top left and its lines, in the order they are created.

constexpr TElementRow kGrBx_K_Chitaet[] = {
    {.Kind = Image, .Name = "Img_Chitaet", .Left = 10, .Top = 15, .Width = 195, .Height = 248,
     .Mode = Stretch, .Picture = "Image1__Img_Chitaet", .AccessibleName = "Кубырка с книжкой"},
    {.Kind = Label, .Name = "Label103", .Left = 248, .Top = 72, .Width = 109, .Height = 23,
     .Text = "Что-то мне", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label104", .Left = 267, .Top = 119, .Width = 136, .Height = 23,
     .Text = "скучно стало!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label105", .Left = 246, .Top = 199, .Width = 152, .Height = 23,
     .Text = "Книжку, что ли", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label106", .Left = 290, .Top = 249, .Width = 108, .Height = 25,
     .Text = "почитать!", .FontPx = 21, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Dogdik[] = {
    {.Kind = Image, .Name = "Img_dogdik", .Left = 14, .Top = 17, .Width = 164, .Height = 207,
     .Mode = Stretch, .Picture = "Img_dogdik", .AccessibleName = "Кубырка мокнет под дождём"},
    {.Kind = Label, .Name = "Label73", .Left = 205, .Top = 58, .Width = 176, .Height = 23,
     .Text = "А у нас тут дождь", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label80", .Left = 250, .Top = 99, .Width = 167, .Height = 23,
     .Text = "такой сильный - ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label81", .Left = 305, .Top = 142, .Width = 132, .Height = 23,
     .Text = "как из ведра!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label83", .Left = 232, .Top = 210, .Width = 164, .Height = 25,
     .Text = "Я весь промок!", .FontPx = 21, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label84", .Left = 42, .Top = 293, .Width = 359, .Height = 23,
     .Text = "Смотри, прямо целая лужа натекла!", .FontPx = 19, .Bold = true, .Colour = Maroon},
};

constexpr TElementRow kGrBx_K_Gulyat[] = {
    {.Kind = Image, .Name = "Img_Gulyat", .Left = 15, .Top = 17, .Width = 176, .Height = 269,
     .Mode = Stretch, .Picture = "Img_Gulyat",
     .AccessibleName = "Кубырка с длинным списком слов"},
    {.Kind = Label, .Name = "Label116", .Left = 215, .Top = 53, .Width = 193, .Height = 23,
     .Text = "Если хочешь знать,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label117", .Left = 214, .Top = 96, .Width = 219, .Height = 23,
     .Text = "то я ещё больше тебя", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label118", .Left = 323, .Top = 141, .Width = 110, .Height = 23,
     .Text = "слов знаю!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label119", .Left = 215, .Top = 191, .Width = 171, .Height = 23,
     .Text = "Например, этот...", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label120", .Left = 259, .Top = 232, .Width = 83, .Height = 23,
     .Text = "как его..", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label121", .Left = 225, .Top = 302, .Width = 190, .Height = 25,
     .Text = "Сихро-фазотрон!", .FontPx = 21, .Bold = true, .Colour = Maroon},
};

constexpr TElementRow kGrBx_K_Hvastun[] = {
    {.Kind = Image, .Name = "Img_Hvastun", .Left = 18, .Top = 25, .Width = 181, .Height = 221,
     .Mode = Stretch, .Picture = "Img_pomogi__Img_Hvastun",
     .AccessibleName = "Кубырка с карандашом в руке"},
    {.Kind = Label, .Name = "Label163", .Left = 220, .Top = 53, .Width = 113, .Height = 23,
     .Text = "Ты знаешь,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label164", .Left = 256, .Top = 92, .Width = 153, .Height = 23,
     .Text = "какой я умный!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label165", .Left = 214, .Top = 161, .Width = 205, .Height = 23,
     .Text = "Я скоро все на свете", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label166", .Left = 278, .Top = 214, .Width = 131, .Height = 23,
     .Text = "слова выучу,", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label167", .Left = 188, .Top = 267, .Width = 211, .Height = 23,
     .Text = "и всё-всё знать буду!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label168", .Left = 119, .Top = 314, .Width = 280, .Height = 23,
     .Text = "И стану даже умнее Мудрилки!", .FontPx = 19, .Bold = true, .Colour = Navy},
};

constexpr TElementRow kGrBx_K_Kamen[] = {
    {.Kind = Image, .Name = "Img_Kamen", .Left = 17, .Top = 22, .Width = 161, .Height = 235,
     .Mode = Stretch, .Picture = "Img_Kamen", .AccessibleName = "Кубырка держит камень с Луны"},
    {.Kind = Label, .Name = "Label127", .Left = 214, .Top = 68, .Width = 143, .Height = 23,
     .Text = "Смотри, что я ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label128", .Left = 323, .Top = 101, .Width = 71, .Height = 23,
     .Text = "нашел!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label129", .Left = 215, .Top = 159, .Width = 134, .Height = 23,
     .Text = "Это наверное", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label130", .Left = 322, .Top = 199, .Width = 82, .Height = 23,
     .Text = "от Луны", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label131", .Left = 233, .Top = 242, .Width = 164, .Height = 23,
     .Text = "кусок откололся", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label132", .Left = 62, .Top = 303, .Width = 228, .Height = 23,
     .Text = "и на Землю грохнулся!", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Krokodil[] = {
    {.Kind = Image, .Name = "Img_krokodil", .Left = 13, .Top = 18, .Width = 218, .Height = 218,
     .Mode = Stretch, .Picture = "Img_krokodil",
     .AccessibleName = "Кубырка с маленьким крокодилом"},
    {.Kind = Label, .Name = "Label138", .Left = 248, .Top = 56, .Width = 84, .Height = 23,
     .Text = "Надо бы", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label139", .Left = 256, .Top = 100, .Width = 171, .Height = 23,
     .Text = "с крокодилчиком", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label140", .Left = 270, .Top = 140, .Width = 173, .Height = 23,
     .Text = "сходить погулять", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label141", .Left = 72, .Top = 264, .Width = 137, .Height = 23,
     .Text = "Правда ведь, ", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label142", .Left = 239, .Top = 293, .Width = 171, .Height = 23,
     .Text = "он очень милый?", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Lugok[] = {
    {.Kind = Image, .Name = "Img_Lugok", .Left = 19, .Top = 23, .Width = 172, .Height = 272,
     .Mode = Stretch, .Picture = "Img_zagadal_2__Img_Lugok",
     .AccessibleName = "Кубырка на зелёном лужке"},
    {.Kind = Label, .Name = "Label155", .Left = 205, .Top = 40, .Width = 118, .Height = 23,
     .Text = "Солнышко, ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label156", .Left = 301, .Top = 69, .Width = 127, .Height = 23,
     .Text = "это, светит...", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label157", .Left = 205, .Top = 101, .Width = 75, .Height = 23,
     .Text = "Травка,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label158", .Left = 278, .Top = 134, .Width = 150, .Height = 23,
     .Text = "это, зеленеет...", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label159", .Left = 205, .Top = 181, .Width = 217, .Height = 23,
     .Text = "Птички вокруг поют -", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label160", .Left = 249, .Top = 219, .Width = 152, .Height = 23,
     .Text = "заслушаешься!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label162", .Left = 225, .Top = 322, .Width = 202, .Height = 25,
     .Text = "Пойдём погуляем!", .FontPx = 21, .Bold = true, .Colour = Maroon},
};

constexpr TElementRow kGrBx_K_Luna[] = {
    {.Kind = Image, .Name = "Img_Luna", .Left = 17, .Top = 19, .Width = 174, .Height = 251,
     .Mode = Stretch, .Picture = "Img_Luna", .AccessibleName = "Кубырка на Луне"},
    {.Kind = Label, .Name = "Label143", .Left = 214, .Top = 65, .Width = 81, .Height = 23,
     .Text = "Знаешь,", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label144", .Left = 240, .Top = 105, .Width = 179, .Height = 23,
     .Text = "как у нас  на Луне", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label145", .Left = 354, .Top = 145, .Width = 75, .Height = 23,
     .Text = "весело!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label146", .Left = 226, .Top = 212, .Width = 61, .Height = 23,
     .Text = "Давай", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label147", .Left = 318, .Top = 245, .Width = 99, .Height = 23,
     .Text = "прилетай!", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label148", .Left = 133, .Top = 313, .Width = 259, .Height = 23,
     .Text = "Вместе будем веселиться!", .FontPx = 19, .Bold = true, .Colour = Navy},
};

constexpr TElementRow kGrBx_K_Multik[] = {
    {.Kind = Image, .Name = "Img_multik", .Left = 14, .Top = 18, .Width = 250, .Height = 211,
     .Mode = Stretch, .Picture = "Img_multik",
     .AccessibleName = "Кубырка смотрит мультик по телевизору"},
    {.Kind = Label, .Name = "Label85", .Left = 293, .Top = 51, .Width = 146, .Height = 23,
     .Text = "По телевизору", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label86", .Left = 318, .Top = 89, .Width = 81, .Height = 23,
     .Text = "мультик", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label87", .Left = 306, .Top = 129, .Width = 118, .Height = 23,
     .Text = "интересный", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label88", .Left = 296, .Top = 176, .Width = 138, .Height = 25,
     .Text = "показывают", .FontPx = 21, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label89", .Left = 47, .Top = 262, .Width = 221, .Height = 23,
     .Text = "Я сейчас, быстренько,", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label90", .Left = 177, .Top = 314, .Width = 228, .Height = 23,
     .Text = "его досмотрю и приду!", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Parashut[] = {
    {.Kind = Image, .Name = "Img_Parashut", .Left = 15, .Top = 19, .Width = 176, .Height = 225,
     .Mode = Stretch, .Picture = "Img_Parashut",
     .AccessibleName = "Кубырка с парашютом висит на дереве"},
    {.Kind = Label, .Name = "Label95", .Left = 219, .Top = 39, .Width = 75, .Height = 23,
     .Text = "Я когда", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label96", .Left = 240, .Top = 70, .Width = 134, .Height = 23,
     .Text = "с парашютом", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label97", .Left = 317, .Top = 103, .Width = 84, .Height = 23,
     .Text = "прыгнул", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label98", .Left = 214, .Top = 152, .Width = 189, .Height = 25,
     .Text = "На дереве повис!", .FontPx = 21, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label99", .Left = 214, .Top = 211, .Width = 209, .Height = 23,
     .Text = "Тут наверху хорошо!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label100", .Left = 28, .Top = 266, .Width = 116, .Height = 23,
     .Text = "Прохладно!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label101", .Left = 247, .Top = 333, .Width = 171, .Height = 23,
     .Text = "И видать далеко!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label102", .Left = 97, .Top = 299, .Width = 235, .Height = 23,
     .Text = "Ветерок тебя обдувает!", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Plushki[] = {
    {.Kind = Image, .Name = "Img_Plushki", .Left = 19, .Top = 20, .Width = 196, .Height = 227,
     .Mode = Stretch, .Picture = "Img_Plushki", .AccessibleName = "Кубырка с плюшками"},
    {.Kind = Label, .Name = "Label91", .Left = 243, .Top = 74, .Width = 90, .Height = 23,
     .Text = "Что-то я ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label92", .Left = 243, .Top = 151, .Width = 155, .Height = 25,
     .Text = "проголодался", .FontPx = 21, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label93", .Left = 41, .Top = 275, .Width = 227, .Height = 23,
     .Text = "Надо бы подкрепиться", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label94", .Left = 288, .Top = 275, .Width = 113, .Height = 25,
     .Text = "немного...", .FontPx = 21, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Spat[] = {
    {.Kind = Image, .Name = "Img_Spat", .Left = 15, .Top = 19, .Width = 176, .Height = 218,
     .Mode = Stretch, .Picture = "Img_Spat", .AccessibleName = "Кубырка зевает, ему хочется спать"},
    {.Kind = Label, .Name = "Label149", .Left = 220, .Top = 65, .Width = 39, .Height = 23,
     .Text = "Ой, ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label150", .Left = 256, .Top = 98, .Width = 113, .Height = 23,
     .Text = "что-то мне ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label151", .Left = 210, .Top = 145, .Width = 98, .Height = 23,
     .Text = "так спать ", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label152", .Left = 305, .Top = 177, .Width = 128, .Height = 23,
     .Text = "захотелось...", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label153", .Left = 62, .Top = 271, .Width = 137, .Height = 23,
     .Text = "Может, давай", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label154", .Left = 239, .Top = 301, .Width = 176, .Height = 23,
     .Text = "завтра доиграем?", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Trava[] = {
    {.Kind = Image, .Name = "Img_Trava", .Left = 13, .Top = 18, .Width = 223, .Height = 248,
     .Mode = Stretch, .Picture = "Img_Trava", .AccessibleName = "Кубырка жуёт травку во дворе"},
    {.Kind = Label, .Name = "Label107", .Left = 254, .Top = 57, .Width = 147, .Height = 23,
     .Text = "У нас во дворе", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label108", .Left = 272, .Top = 101, .Width = 117, .Height = 23,
     .Text = "трава такая", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label109", .Left = 319, .Top = 141, .Width = 96, .Height = 25,
     .Text = "вкусная!", .FontPx = 21, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label110", .Left = 284, .Top = 223, .Width = 119, .Height = 23,
     .Text = "Не веришь?", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label111", .Left = 175, .Top = 304, .Width = 162, .Height = 25,
     .Text = "Сам попробуй!", .FontPx = 21, .Bold = true, .Colour = Maroon},
};

constexpr TElementRow kGrBx_K_Tupoy[] = {
    {.Kind = Image, .Name = "Img_Tupoy", .Left = 13, .Top = 20, .Width = 190, .Height = 234,
     .Mode = Stretch, .Picture = "Img_spasibo__Img_Tupoy",
     .AccessibleName = "Кубырка чешет в затылке"},
    {.Kind = Label, .Name = "Label122", .Left = 234, .Top = 73, .Width = 193, .Height = 23,
     .Text = "Что-то мне сегодня", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label123", .Left = 250, .Top = 112, .Width = 160, .Height = 23,
     .Text = "ничего в голову", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label124", .Left = 298, .Top = 155, .Width = 81, .Height = 23,
     .Text = "не идёт!", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label125", .Left = 262, .Top = 215, .Width = 128, .Height = 23,
     .Text = "Может быть,", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label126", .Left = 219, .Top = 288, .Width = 197, .Height = 25,
     .Text = "завтра доиграем?", .FontPx = 21, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_V_okno[] = {
    {.Kind = Image, .Name = "Img_V_okno", .Left = 13, .Top = 19, .Width = 230, .Height = 251,
     .Mode = Stretch, .Picture = "Img_V_okno", .AccessibleName = "Кубырка смотрит в иллюминатор"},
    {.Kind = Label, .Name = "Label112", .Left = 297, .Top = 56, .Width = 88, .Height = 23,
     .Text = "Это окно", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label113", .Left = 291, .Top = 96, .Width = 115, .Height = 23,
     .Text = "называется", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label114", .Left = 275, .Top = 145, .Width = 155, .Height = 25,
     .Text = "иллюминатор", .FontPx = 21, .Bold = true, .Colour = Maroon},
    {.Kind = Label, .Name = "Label115", .Left = 74, .Top = 305, .Width = 338, .Height = 23,
     .Text = "Хочешь в него разок посмотреть?", .FontPx = 19, .Bold = true, .Colour = Green},
};

constexpr TElementRow kGrBx_K_Duraki[] = {
    {.Kind = Image, .Name = "Img_Duraki", .Left = 17, .Top = 23, .Width = 192, .Height = 190,
     .Mode = Stretch, .Picture = "Img_Duraki", .AccessibleName = "Кубырка схватился за голову"},
    {.Kind = Label, .Name = "Label133", .Left = 222, .Top = 54, .Width = 130, .Height = 23,
     .Text = "Совсем с ума", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label134", .Left = 304, .Top = 87, .Width = 105, .Height = 23,
     .Text = "посходили", .FontPx = 19, .Bold = true, .Colour = Navy},
    {.Kind = Label, .Name = "Label135", .Left = 231, .Top = 156, .Width = 68, .Height = 23,
     .Text = "У меня", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label136", .Left = 278, .Top = 193, .Width = 144, .Height = 23,
     .Text = "от ваших слов", .FontPx = 19, .Bold = true, .Colour = Green},
    {.Kind = Label, .Name = "Label137", .Left = 104, .Top = 256, .Width = 319, .Height = 23,
     .Text = "скоро голова совсем распухнет!", .FontPx = 19, .Bold = true, .Colour = Green},
};

// Created in this order, so a later panel lies above an earlier one.
constexpr TElementRow kPanels[] = {
    {.Kind = Frame, .Name = "GrBx_K_Chitaet", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Chitaet},
    {.Kind = Frame, .Name = "GrBx_K_Dogdik", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Dogdik},
    {.Kind = Frame, .Name = "GrBx_K_Gulyat", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Gulyat},
    {.Kind = Frame, .Name = "GrBx_K_Hvastun", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Hvastun},
    {.Kind = Frame, .Name = "GrBx_K_Kamen", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Kamen},
    {.Kind = Frame, .Name = "GrBx_K_Krokodil", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Krokodil},
    {.Kind = Frame, .Name = "GrBx_K_Lugok", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Lugok},
    {.Kind = Frame, .Name = "GrBx_K_Luna", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Luna},
    {.Kind = Frame, .Name = "GrBx_K_Multik", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Multik},
    {.Kind = Frame, .Name = "GrBx_K_Parashut", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Parashut},
    {.Kind = Frame, .Name = "GrBx_K_Plushki", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Plushki},
    {.Kind = Frame, .Name = "GrBx_K_Spat", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Spat},
    {.Kind = Frame, .Name = "GrBx_K_Trava", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Trava},
    {.Kind = Frame, .Name = "GrBx_K_Tupoy", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Tupoy},
    {.Kind = Frame, .Name = "GrBx_K_V_okno", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_V_okno},
    {.Kind = Frame, .Name = "GrBx_K_Duraki", .Left = 0, .Top = 0, .Width = 464, .Height = 373,
     .FontPx = 11, .Children = kGrBx_K_Duraki},
};

}  // namespace

std::span<const TElementRow> InterludePanelRows() { return kPanels; }

const std::array<const char*, 16> InterludeNames = {
    "GrBx_K_Dogdik",  "GrBx_K_Multik", "GrBx_K_Plushki",  "GrBx_K_Parashut",
    "GrBx_K_Chitaet", "GrBx_K_Trava",  "GrBx_K_V_okno",   "GrBx_K_Gulyat",
    "GrBx_K_Tupoy",   "GrBx_K_Kamen",  "GrBx_K_Duraki",   "GrBx_K_Krokodil",
    "GrBx_K_Luna",    "GrBx_K_Spat",   "GrBx_K_Lugok",    "GrBx_K_Hvastun",
};
