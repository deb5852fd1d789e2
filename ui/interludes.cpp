// interludes.cpp: the 16 interlude panels of the guess screen, one row per element.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interludes.h"

namespace {

using enum TElementKind;
using enum TTextColour;
using enum TPictureMode;

// Each panel: the host's picture at its top left and its lines, in the order they are created.

constexpr TElementRow InGrBx_K_Chitaet[] = {
    Picture("Img_Chitaet", 10, 15, 195, 248, Stretch, "Img_Chitaet", "Кубырка с книжкой"),
    TextLine("Label103", 248, 72, "Что-то мне", 19, Navy),
    TextLine("Label104", 267, 119, "скучно стало!", 19, Navy),
    TextLine("Label105", 246, 199, "Книжку, что ли", 19, Green),
    TextLine("Label106", 290, 249, "почитать!", 21, Green),
};

// The numbers of a picture are left, top, width and height within the 464 x 373 panel, and a line
// gives its left and top. This picture ends at x = 14 + 164 = 178 and y = 17 + 207 = 224, so the
// first four lines start to its right, at 205 or more. Only the last, at y = 293, is low enough to
// start under it, at x = 42. Moving or enlarging a picture means checking both edges against the
// lines.
constexpr TElementRow InGrBx_K_Dogdik[] = {
    Picture("Img_dogdik", 14, 17, 164, 207, Stretch, "Img_dogdik", "Кубырка мокнет под дождём"),
    TextLine("Label73", 205, 58, "А у нас тут дождь", 19, Navy),
    TextLine("Label80", 250, 99, "такой сильный - ", 19, Navy),
    TextLine("Label81", 305, 142, "как из ведра!", 19, Navy),
    TextLine("Label83", 232, 210, "Я весь промок!", 21, Green),
    TextLine("Label84", 42, 293, "Смотри, прямо целая лужа натекла!", 19, Maroon),
};

constexpr TElementRow InGrBx_K_Gulyat[] = {
    Picture("Img_Gulyat", 15, 17, 176, 269, Stretch, "Img_Gulyat",
            "Кубырка с высокой башней из кубиков-букв"),
    TextLine("Label116", 215, 53, "Если хочешь знать,", 19, Navy),
    TextLine("Label117", 214, 96, "то я ещё больше тебя", 19, Navy),
    TextLine("Label118", 323, 141, "слов знаю!", 19, Navy),
    TextLine("Label119", 215, 191, "Например, этот...", 19, Green),
    TextLine("Label120", 259, 232, "как его..", 19, Green),
    TextLine("Label121", 225, 302, "Сихро-фазотрон!", 21, Maroon),
};

// Label167 starts at x = 188, left of the picture's right edge at 18 + 181 = 199. The two stay
// apart only because its top, 267, is below the picture's bottom at 25 + 221 = 246, so raising
// that line by more than 21 would lay it over the picture.
constexpr TElementRow InGrBx_K_Hvastun[] = {
    Picture("Img_Hvastun", 18, 25, 181, 221, Stretch, "Img_Hvastun",
            "Кубырка хвастается, выпятив грудь"),
    TextLine("Label163", 220, 53, "Ты знаешь,", 19, Navy),
    TextLine("Label164", 256, 92, "какой я умный!", 19, Navy),
    TextLine("Label165", 214, 161, "Я скоро все на свете", 19, Green),
    TextLine("Label166", 278, 214, "слова выучу,", 19, Green),
    TextLine("Label167", 188, 267, "и всё-всё знать буду!", 19, Green),
    TextLine("Label168", 119, 314, "И стану даже умнее Мудрилки!", 19, Navy),
};

// The sentence about the Moon runs over four rows, Label129 to Label132, each placed on its own. A
// change of wording may therefore need new positions as well, because nothing in these rows wraps
// or flows.
constexpr TElementRow InGrBx_K_Kamen[] = {
    Picture("Img_Kamen", 17, 22, 161, 235, Stretch, "Img_Kamen", "Кубырка держит камень с Луны"),
    TextLine("Label127", 214, 68, "Смотри, что я ", 19, Navy),
    TextLine("Label128", 323, 101, "нашел!", 19, Navy),
    TextLine("Label129", 215, 159, "Это наверное", 19, Green),
    TextLine("Label130", 322, 199, "от Луны", 19, Green),
    TextLine("Label131", 233, 242, "кусок откололся", 19, Green),
    TextLine("Label132", 62, 303, "и на Землю грохнулся!", 19, Green),
};

// The picture's name has a small k where the panel's has a capital. Qt resource paths are
// case-sensitive, so the spelling must stay that of the stored file.
constexpr TElementRow InGrBx_K_Krokodil[] = {
    Picture("Img_krokodil", 13, 18, 218, 218, Stretch, "Img_krokodil",
            "Кубырка с маленьким крокодилом"),
    TextLine("Label138", 248, 56, "Надо бы", 19, Navy),
    TextLine("Label139", 256, 100, "с крокодилчиком", 19, Navy),
    TextLine("Label140", 270, 140, "сходить погулять", 19, Navy),
    TextLine("Label141", 72, 264, "Правда ведь, ", 19, Green),
    TextLine("Label142", 239, 293, "он очень милый?", 19, Green),
};

// The only panel whose picture is stored under another name than its element: the element is
// Img_Lugok, the picture Img_zagadal_2__Img_Lugok. Neither can be derived from the other, which is
// why a picture row carries both.
constexpr TElementRow InGrBx_K_Lugok[] = {
    Picture("Img_Lugok", 19, 23, 172, 272, Stretch, "Img_zagadal_2__Img_Lugok",
            "Кубырка на зелёном лужке"),
    TextLine("Label155", 205, 40, "Солнышко, ", 19, Navy),
    TextLine("Label156", 301, 69, "это, светит...", 19, Navy),
    TextLine("Label157", 205, 101, "Травка,", 19, Navy),
    TextLine("Label158", 278, 134, "это, зеленеет...", 19, Navy),
    TextLine("Label159", 205, 181, "Птички вокруг поют -", 19, Green),
    TextLine("Label160", 249, 219, "заслушаешься!", 19, Green),
    TextLine("Label162", 225, 322, "Пойдём погуляем!", 21, Maroon),
};

// Label145 starts furthest right of all the lines here, at x = 354, which leaves 464 - 354 = 110
// pixels for its text before the panel's edge. A longer word there would have to start further
// left.
constexpr TElementRow InGrBx_K_Luna[] = {
    Picture("Img_Luna", 17, 19, 174, 251, Stretch, "Img_Luna", "Кубырка на Луне"),
    TextLine("Label143", 214, 65, "Знаешь,", 19, Navy),
    TextLine("Label144", 240, 105, "как у нас  на Луне", 19, Navy),
    TextLine("Label145", 354, 145, "весело!", 19, Navy),
    TextLine("Label146", 226, 212, "Давай", 19, Green),
    TextLine("Label147", 318, 245, "прилетай!", 19, Green),
    TextLine("Label148", 133, 313, "Вместе будем веселиться!", 19, Navy),
};

// The widest of the pictures, 250 pixels, ending at x = 264. The lines beside it start at 293 or
// later and are kept short, while the two longer ones go below its bottom edge at y = 229.
constexpr TElementRow InGrBx_K_Multik[] = {
    Picture("Img_multik", 14, 18, 250, 211, Stretch, "Img_multik",
            "Кубырка смотрит мультик по телевизору"),
    TextLine("Label85", 293, 51, "По телевизору", 19, Navy),
    TextLine("Label86", 318, 89, "мультик", 19, Navy),
    TextLine("Label87", 306, 129, "интересный", 19, Navy),
    TextLine("Label88", 296, 176, "показывают", 21, Navy),
    TextLine("Label89", 47, 262, "Я сейчас, быстренько,", 19, Green),
    TextLine("Label90", 177, 314, "его досмотрю и приду!", 19, Green),
};

// Rows follow the order of creation, not of reading: Label101 at y = 333 comes before Label102 at
// y = 299, though it is shown below it. Code that needs the lines from top to bottom must sort
// them by position.
constexpr TElementRow InGrBx_K_Parashut[] = {
    Picture("Img_Parashut", 15, 19, 176, 225, Stretch, "Img_Parashut",
            "Кубырка с парашютом висит на дереве"),
    TextLine("Label95", 219, 39, "Я когда", 19, Navy),
    TextLine("Label96", 240, 70, "с парашютом", 19, Navy),
    TextLine("Label97", 317, 103, "прыгнул", 19, Navy),
    TextLine("Label98", 214, 152, "На дереве повис!", 21, Green),
    TextLine("Label99", 214, 211, "Тут наверху хорошо!", 19, Navy),
    TextLine("Label100", 28, 266, "Прохладно!", 19, Navy),
    TextLine("Label101", 247, 333, "И видать далеко!", 19, Navy),
    TextLine("Label102", 97, 299, "Ветерок тебя обдувает!", 19, Green),
};

// Label93 and Label94 share y = 275 and read as one sentence. The first must fit in the 288 - 41 =
// 247 pixels before the second begins, so a longer text or a wider font there would run into it.
constexpr TElementRow InGrBx_K_Plushki[] = {
    Picture("Img_Plushki", 19, 20, 196, 227, Stretch, "Img_Plushki", "Кубырка с плюшками"),
    TextLine("Label91", 243, 74, "Что-то я ", 19, Navy),
    TextLine("Label92", 243, 151, "проголодался", 21, Navy),
    TextLine("Label93", 41, 275, "Надо бы подкрепиться", 19, Green),
    TextLine("Label94", 288, 275, "немного...", 21, Green),
};

// The picture's bottom is at y = 19 + 218 = 237. The closing question is split into two rows under
// it, at 271 and 301, the second indented from x = 62 to 239.
constexpr TElementRow InGrBx_K_Spat[] = {
    Picture("Img_Spat", 15, 19, 176, 218, Stretch, "Img_Spat", "Кубырка зевает, ему хочется спать"),
    TextLine("Label149", 220, 65, "Ой, ", 19, Navy),
    TextLine("Label150", 256, 98, "что-то мне ", 19, Navy),
    TextLine("Label151", 210, 145, "так спать ", 19, Navy),
    TextLine("Label152", 305, 177, "захотелось...", 19, Navy),
    TextLine("Label153", 62, 271, "Может, давай", 19, Green),
    TextLine("Label154", 239, 301, "завтра доиграем?", 19, Green),
};

// The picture ends at x = 13 + 223 = 236, and the nearest line starts at 254, a gap of 18 pixels.
// Label111 may start at 175 because its top, 304, is below the picture's bottom at 266.
constexpr TElementRow InGrBx_K_Trava[] = {
    Picture("Img_Trava", 13, 18, 223, 248, Stretch, "Img_Trava", "Кубырка жуёт травку во дворе"),
    TextLine("Label107", 254, 57, "У нас во дворе", 19, Navy),
    TextLine("Label108", 272, 101, "трава такая", 19, Navy),
    TextLine("Label109", 319, 141, "вкусная!", 21, Navy),
    TextLine("Label110", 284, 223, "Не веришь?", 19, Green),
    TextLine("Label111", 175, 304, "Сам попробуй!", 21, Maroon),
};

// All five lines start right of the picture's edge at x = 13 + 190 = 203, even Label126, which at
// y = 288 is already below the picture's bottom at 254.
constexpr TElementRow InGrBx_K_Tupoy[] = {
    Picture("Img_Tupoy", 13, 20, 190, 234, Stretch, "Img_Tupoy",
            "Кубырка чешет в затылке: ничего не придумывается"),
    TextLine("Label122", 234, 73, "Что-то мне сегодня", 19, Navy),
    TextLine("Label123", 250, 112, "ничего в голову", 19, Navy),
    TextLine("Label124", 298, 155, "не идёт!", 19, Navy),
    TextLine("Label125", 262, 215, "Может быть,", 19, Green),
    TextLine("Label126", 219, 288, "завтра доиграем?", 21, Green),
};

// The long question in Label115 has a row to itself below the picture, which ends at y = 19 + 251
// = 270. Starting at x = 74 it has 390 pixels up to the panel's edge. Beside the picture, from x =
// 243, it would have at most 221.
constexpr TElementRow InGrBx_K_V_okno[] = {
    Picture("Img_V_okno", 13, 19, 230, 251, Stretch, "Img_V_okno", "Кубырка смотрит в иллюминатор"),
    TextLine("Label112", 297, 56, "Это окно", 19, Navy),
    TextLine("Label113", 291, 96, "называется", 19, Navy),
    TextLine("Label114", 275, 145, "иллюминатор", 21, Maroon),
    TextLine("Label115", 74, 305, "Хочешь в него разок посмотреть?", 19, Green),
};

// Created last, so this panel lies above the other fifteen wherever several are visible at once.
// Its number for the random choice is 10, not 15.
constexpr TElementRow InGrBx_K_Duraki[] = {
    Picture("Img_Duraki", 17, 23, 192, 190, Stretch, "Img_Duraki", "Кубырка схватился за голову"),
    TextLine("Label133", 222, 54, "Совсем с ума", 19, Navy),
    TextLine("Label134", 304, 87, "посходили", 19, Navy),
    TextLine("Label135", 231, 156, "У меня", 19, Green),
    TextLine("Label136", 278, 193, "от ваших слов", 19, Green),
    TextLine("Label137", 104, 256, "скоро голова совсем распухнет!", 19, Green),
};

// Created in this order, so a later panel lies above an earlier one.
constexpr TElementRow InterludePanels[] = {
    PanelFrame("GrBx_K_Chitaet", InGrBx_K_Chitaet),
    PanelFrame("GrBx_K_Dogdik", InGrBx_K_Dogdik),
    PanelFrame("GrBx_K_Gulyat", InGrBx_K_Gulyat),
    PanelFrame("GrBx_K_Hvastun", InGrBx_K_Hvastun),
    PanelFrame("GrBx_K_Kamen", InGrBx_K_Kamen),
    PanelFrame("GrBx_K_Krokodil", InGrBx_K_Krokodil),
    PanelFrame("GrBx_K_Lugok", InGrBx_K_Lugok),
    PanelFrame("GrBx_K_Luna", InGrBx_K_Luna),
    PanelFrame("GrBx_K_Multik", InGrBx_K_Multik),
    PanelFrame("GrBx_K_Parashut", InGrBx_K_Parashut),
    PanelFrame("GrBx_K_Plushki", InGrBx_K_Plushki),
    PanelFrame("GrBx_K_Spat", InGrBx_K_Spat),
    PanelFrame("GrBx_K_Trava", InGrBx_K_Trava),
    PanelFrame("GrBx_K_Tupoy", InGrBx_K_Tupoy),
    PanelFrame("GrBx_K_V_okno", InGrBx_K_V_okno),
    PanelFrame("GrBx_K_Duraki", InGrBx_K_Duraki),
};

static_assert(std::size(InterludePanels) == 16);

}  // namespace

// The span views a constant array of static storage, so it stays valid for the whole run and the
// caller owns nothing. A row's position in it is not the interlude's number: row 0 is
// GrBx_K_Chitaet, whose number is 4. Match the two by name.
std::span<const TElementRow> InterludePanelRows() { return InterludePanels; }

namespace {

// The panels by their number 0..15, the number ChooseInterlude draws: each one's place among
// the panels above.
constexpr std::size_t Numbered[] = {1, 8, 10, 9, 0, 12, 14, 2, 13, 4, 15, 5, 7, 11, 6, 3};

constexpr std::array<const char*, 16> NamesByNumber() {
  std::array<const char*, 16> names{};
  for (std::size_t number = 0; number < names.size(); ++number)
    names[number] = InterludePanels[Numbered[number]].Name;
  return names;
}

}  // namespace

const std::array<const char*, 16> InterludeNames = NamesByNumber();
