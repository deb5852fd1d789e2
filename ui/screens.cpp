// screens.cpp: the window's 19 dialogue screens and the help overlay, one row per element.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screens.h"

#include "ui/help_overlay.h"

namespace {

using enum TElementKind;
using enum TTextColour;
using enum TPictureMode;

// A line drawn as it is given, told to screen readers as it reads: the guess screen's first
// line begins with a Latin "A", which a Russian voice reads as the English letter.
constexpr TElementRow Spoken(TElementRow row, const char* spoken) {
  // The row comes in by value, so only this copy changes: its drawn text, place, size and colour
  // stay as the helper set them. Being constexpr, the call can wrap a row inside the constant
  // tables below.
  row.AccessibleName = spoken;
  return row;
}

// Changing labels carry a sample text; the dialogue replaces it before the screen is shown.

constexpr TElementRow InGrBx_priglashenie[] = {
    TextLine("Lb_priglashenie", 73, 248, "Хочешь со мной поиграть?", 24, Green),
    TextLine("Label3", 230, 96, "Я  Кубырка", 24, Maroon),
    TextLine("Label4", 32, 208, "Я могу угадать любое задуманное слово", 19, Navy),
    HostImage("Img_privet", 24, 18, 147, 159, ProportionalStretch, "Img_privet",
            "Кубырка машет рукой и здоровается"),
    TextLine("Label5", 250, 43, "Привет !!!", 21, Green),
    YesButton("Bt_igra_da", 96, 311, 15, 0),
    NoButton("Bt_igra_net", 304, 311, 15, 1),
};

constexpr TElementRow InGrBx_zagadal_1[] = {
    TextLine("Label1", 184, 110, "Загадай любое слово", 21, Navy),
    TextLine("Label2", 237, 227, "Загадал?", 21, Green),
    HostImage("Img_animate", 13, 37, 142, 165, ProportionalStretch, "Img_animate",
            "Кубырка ждёт, пока ты загадаешь слово"),
    YesButton("Bt_zagadal_da", 158, 292, 16, 0),
    NoButton("Bt_zagadal_net", 352, 289, 16, 1),
};

constexpr TElementRow InGrBx_zagadyvaj[] = {
    HostImage("Img_zagadyvaj", 15, 30, 194, 246, Proportional, "Img_zagadyvaj",
            "Кубырка ждёт с песочными часами"),
    TextLine("Label15", 240, 96, "Давай, загадывай!", 19, Green),
    TextLine("Label16", 266, 154, "Я подожду", 19, Navy),
    TextLine("Label17", 250, 227, "Ну, что, загадал?", 19, Green),
    YesButton("Bt_zagadyvaj_da", 144, 320, 16, 0),
    NoButton("Bt_zagadyvaj_net", 334, 320, 16, 1),
};

constexpr TElementRow InGrBx_igrat_dalshe[] = {
    HostImage("Image1", 19, 19, 172, 239, Proportional, "Image1",
            "Кубырка чуть-чуть боится, но храбрится"),
    TextLine("Label18", 228, 56, "Ты что ли, боишься?", 19, Navy),
    TextLine("Label19", 215, 111, "Или слов больше", 19, Green),
    TextLine("Label20", 248, 140, "никаких не знаешь?", 19, Green),
    TextLine("Label21", 255, 221, "Говори сразу,", 19, Navy),
    TextLine("Label22", 205, 260, "будешь со мной играть?", 19, Navy),
    YesButton("Bt_igrat_dalshe_da", 134, 313, 16, 0),
    NoButton("Bt_igrat_dalshe_net", 328, 313, 16, 1),
};

constexpr TElementRow InGrBx_otvet[] = {
    GameLine(FillText("Lb_Otvet", "ёжик", 27, Maroon, WordWrap)),
};

constexpr TElementRow InGrBx_egik[] = {
    Spoken(TextLine("Label6", 96, 28, "A я знаю, какое слово ты загадал!", 19, Green),
           "А я знаю, какое слово ты загадал!"),
    TextLine("Label7", 240, 106, "Это слово:", 19, Navy),
    TextLine("Label9", 266, 264, "Я угадал?", 19, Navy),
    HostImage("Img_ugadal_da_net", 9, 67, 190, 229, Proportional, "Img_ugadal_da_net",
            "Кубырка хитро прищурился"),
    InnerFrame("GrBx_otvet", 205, 163, 247, 58, 11, InGrBx_otvet),
    YesButton("Bt_egik_da", 177, 320, 15, 1),
    NoButton("Bt_egik_net", 346, 320, 15, 2),
};

constexpr TElementRow InGroupBox2[] = {
    GameLine(FillText("Lb_tek_vopros", "Оно живое?", 19, Maroon)),
};

constexpr TElementRow InGrBx_vopros[] = {
    HostImage("Img_vopros", 11, 16, 180, 206, Proportional, "Img_vopros",
            "Кубырка тянет руку: у него вопрос"),
    TextLine("Label8", 228, 82, "А можно я задам", 19, Navy),
    TextLine("Label82", 250, 126, "ещё один вопрос?", 19, Navy),
    YesButton("Bt_vopros_da", 96, 313, 16, 0),
    NoButton("Bt_vopros_net", 324, 313, 16, 1),
    InnerFrame("GroupBox2", 5, 236, 455, 47, 11, InGroupBox2),
};

constexpr TElementRow InGrBx_ugadal_1[] = {
    HostImage("Img_ugadal_1", 6, 20, 149, 241, Proportional, "Img_ugadal_1",
            "Кубырка весело смеётся"),
    TextLine("Label10", 240, 72, "Ха-ха !!!", 19, Green),
    TextLine("Label11", 177, 117, "Я же говорил, что я умный", 19, Navy),
    TextLine("Label12", 161, 159, "И смогу угадать любое слово!", 19, Navy),
    TextLine("Label13", 215, 232, "Ну, что?", 19, Green),
    TextLine("Label14", 129, 277, "Будешь ещё со мной играть?", 19, Green),
    YesButton("Bt_ugadal_1_da", 144, 327, 16, 0),
    NoButton("Bt_ugadal_1_net", 312, 326, 16, 1),
};

constexpr TElementRow InGrBx_devochka[] = {
    HostImage("Img_devochka", 8, 21, 183, 256, Stretch, "Img_devochka",
            "Кубырка укоризненно грозит пальцем"),
    TextLine("Label23", 255, 72, "Ладно тебе!", 19, Green),
    TextLine("Label24", 215, 125, "Что ты как девчонка!", 19, Navy),
    TextLine("Label25", 215, 243, "Давай поиграем ещё?", 19, Green),
    YesButton("Bt_devchonka_da", 161, 314, 16, 0),
    NoButton("Bt_devchonka_net", 346, 314, 16, 1),
};

constexpr TElementRow InGrBx_zagadal_2[] = {
    HostImage("Img_zagadal_2", 15, 20, 156, 256, Proportional, "Img_zagadal_2__Img_Lugok",
            "Кубырка на зелёном лужке"),
    TextLine("Label26", 252, 85, "Ну, давай!", 19, Green),
    TextLine("Label27", 240, 160, "Загадывай ещё!", 19, Navy),
    TextLine("Label28", 248, 240, "Загадал?", 19, Green),
    YesButton("Bt_zagadal_2_da", 144, 313, 16, 0),
    NoButton("Bt_zagadal_2_net", 328, 313, 16, 1),
};

constexpr TElementRow InGrBx_sdayus[] = {
    HostImage("Img_sdayus", 9, 17, 200, 316, Stretch, "Img_sdayus", "Кубырка с белым флагом"),
    TextLine("Label29", 228, 37, "Не знаю!", 19, Green),
    TextLine("Label30", 327, 73, "Сдаюсь!", 19, Navy),
    TextLine("Label31", 260, 114, "Ты выиграл!", 24, Maroon),
    TextLine("Label32", 228, 182, "Говори, давай,", 19, Green),
    TextLine("Label33", 270, 215, "какое слово ", 19, Green),
    TextLine("Label34", 316, 244, "ты задумал:", 19, Green),
    // Shown only while the box holds no letter and ОК was pressed.
    TextLine("Label169", 40, 340, "Напиши слово!", 19, Maroon),
    TextBox("Ed_sdayus", 225, 290, 222, 0, "Какое слово ты задумал"),
    OkButton("Bt_sdayus_ok", 368, 336, 16, 1),
};

constexpr TElementRow InGrBx_neznayu[] = {
    HostImage("Img_neznayu", 7, 12, 227, 282, ProportionalStretch, "Img_neznayu",
            "Кубырка в недоумении разводит руками"),
    TextLine("Label35", 260, 66, "Я таких слов", 19, Green),
    TextLine("Label36", 281, 102, "даже и не знаю...", 19, Green),
    TextLine("Label37", 255, 215, "Ты наверное", 19, Navy),
    TextLine("Label38", 274, 255, "их сам выдумал?", 19, Navy),
    YesButton("Bt_neznayu_da", 349, 321, 16, 0),
    NoButton("Bt_neznayu_net", 215, 321, 16, 1),
};

constexpr TElementRow InGrBx_fantaser[] = {
    HostImage("Img_fantaser", 10, 13, 265, 292, Proportional, "Img_fantaser",
            "Кубырка подмигивает и показывает язык"),
    TextLine("Label39", 327, 72, "Ну ты и ", 19, Navy),
    TextLine("Label40", 304, 125, "фантазёр!!!", 21, Maroon),
    TextLine("Label41", 293, 232, "Будешь ещё ", 19, Green),
    TextLine("Label42", 355, 274, "играть?", 19, Green),
    YesButton("Bt_fantaser_da", 174, 328, 16, 0),
    NoButton("Bt_fantaser_net", 353, 328, 16, 1),
};

constexpr TElementRow InGrBx_kosmonavt[] = {
    HostImage("Img_kosmonavt", 7, 15, 247, 194, Proportional, "Img_kosmonavt",
            "Кубырка мечтает стать космонавтом"),
    TextLine("Label43", 271, 56, "Я, когда вырасту,", 19, Navy),
    TextLine("Label44", 335, 93, "буду", 19, Navy),
    TextLine("Label45", 293, 140, "космонавтом", 21, Maroon),
    TextLine("Label46", 17, 218, "А космонавт", 19, Navy),
    TextLine("Label47", 112, 242, "должен знать много разных слов", 19, Navy),
    TextLine("Label48", 99, 284, "Поможешь мне разучить слова?", 19, Green),
    YesButton("Bt_kosmonavt_da", 117, 327, 16, 0),
    NoButton("Bt_kosmonavt_net", 324, 327, 16, 1),
};

constexpr TElementRow InGrBx_nu_i_ladno[] = {
    HostImage("Img_nu_i_ladno", 15, 20, 137, 258, Proportional, "Img_nu_i_ladno",
            "Кубырка надулся и скрестил руки"),
    TextLine("Label49", 205, 56, "Ну и ладно!", 19, Navy),
    TextLine("Label50", 184, 105, "Не очень-то и хотелось!", 19, Green),
    TextLine("Label51", 158, 162, "И не нужна мне твоя помощь!", 19, Navy),
    TextLine("Label52", 255, 207, "Вот!", 19, Navy),
    TextLine("Label53", 197, 260, "А ещё играть будешь?", 19, Green),
    YesButton("Bt_nu_i_ladno_da", 196, 321, 16, 0),
    NoButton("Bt_nu_i_ladno_net", 346, 318, 16, 1),
};

constexpr TElementRow InGrBx_pomogi[] = {
    HostImage("Img_pomogi", 14, 20, 195, 218, Proportional, "Img_pomogi",
            "Кубырка с карандашом в руке"),
    TextLine("Label54", 225, 28, "Напиши,", 19, Navy),
    TextLine("Label55", 255, 57, "какой вопрос", 19, Navy),
    TextLine("Label56", 281, 86, "я должен задать,", 19, Navy),
    TextLine("Label57", 215, 125, "чтобы отличить", 19, Navy),
    GameLine(TextLine("Lb_slovo_1", 240, 185, "кошка", 21, Maroon)),
    TextLine("Label59", 324, 216, "от слова", 19, Navy),
    GameLine(TextLine("Lb_slovo_2", 240, 245, "ёжик", 21, Maroon)),
    TextLine("Label58", 343, 154, "слово", 19, Navy),
    TextLine("Label170", 14, 330, "Напиши вопрос!", 19, Maroon),
    TextBox("Ed_vopros", 14, 285, 436, 0, "Какой вопрос я должен задать"),
    OkButton("Bt_pomogi_ok", 358, 328, 16, 1),
};

constexpr TElementRow InGroupBox1[] = {
    GameLine(FillText("Lb_vopros", "Оно живое?", 19, Maroon)),
};

constexpr TElementRow InGrBx_slovo_2[] = {
    HostImage("Img_slovo2", 3, 14, 272, 195, Proportional, "Img_slovo2", "Кубырка задумался"),
    TextLine("Label60", 293, 93, "А если", 19, Navy),
    TextLine("Label61", 292, 133, "на твой вопрос", 19, Navy),
    TextLine("Label62", 8, 262, "мне ответят  НЕТ, ", 19, Navy),
    TextLine("Label63", 35, 289, "то какое слово мне нужно будет сказать?", 19, Navy),
    TextLine("Label171", 300, 40, "Напиши слово!", 19, Maroon),
    TextBox("Ed_slovo_2", 17, 322, 258, 0, "Какое слово сказать, если ответят НЕТ"),
    OkButton("Bt_slovo_2_ok", 344, 328, 16, 1),
    InnerFrame("GroupBox1", 6, 218, 453, 38, 3, InGroupBox1),
};

constexpr TElementRow InGroupBox3[] = {
    GameLine(FillText("Lb_vopros_proverka", "Оно живое?", 19, Maroon)),
};

constexpr TElementRow InGroupBox4[] = {
    GameLine(FillText("Lb_slovo_proverka_da", "кошка", 19, Maroon)),
};

constexpr TElementRow InGroupBox5[] = {
    GameLine(FillText("Lb_slovo_proverka_net", "ёжик", 19, Maroon)),
};

constexpr TElementRow InGrBx_proverka[] = {
    HostImage("Img_proverka", 18, 12, 122, 154, Stretch, "Img_proverka",
            "Кубырка радостно улыбается"),
    TextLine("Label64", 240, 25, "Спасибо!", 21, Maroon),
    TextLine("Label65", 197, 53, "Ты мне очень помог!", 19, Green),
    TextLine("Label66", 158, 104, "Значит,", 19, Navy),
    TextLine("Label67", 205, 133, "когда я задам вопрос:", 19, Navy),
    TextLine("Label68", 24, 209, "и мне ответят 'ДА', то я скажу слово:", 17, Navy),
    TextLine("Label69", 24, 273, "а если мне ответят 'НЕТ', то я скажу слово:", 17, Navy),
    TextLine("Label70", 129, 339, "Всё верно?", 19, Green),
    YesButton("Bt_proverka_da", 268, 341, 16, 0),
    NoButton("Bt_proverka_net", 368, 341, 16, 1),
    InnerFrame("GroupBox3", 15, 167, 437, 34, 3, InGroupBox3),
    InnerFrame("GroupBox4", 15, 236, 437, 33, 3, InGroupBox4),
    InnerFrame("GroupBox5", 15, 300, 437, 33, 3, InGroupBox5),
};

constexpr TElementRow InGrBx_kulak[] = {
    HostImage("Img_kulak", 6, 15, 185, 194, Proportional, "Img_kulak", "Кубырка грозит кулаком"),
    TextLine("Label75", 227, 56, "Пиши внимательнее!", 19, Navy),
    TextLine("Label76", 205, 122, "А то сейчас как дам", 19, Green),
    TextLine("Label77", 250, 155, "тебе кулаком в лоб!", 19, Green),
    TextLine("Label78", 81, 228, "Сразу все слова из головы вылетят!", 19, Navy),
    TextLine("Label79", 20, 271, "Говори, будешь мне помогать?", 19, Green),
    YesButton("Bt_kulak_da", 103, 321, 16, 0),
    NoButton("Bt_kulak_net", 305, 321, 16, 1),
};

// These positions count from the inner frame, which the next table puts at 3, 244. Yes at 100, 77
// therefore appears at 103, 321 on the screen, level with the buttons of other screens.
constexpr TElementRow InGrBx_spasibo_igra[] = {
    TextLine("Label74", 155, 31, "Ещё поиграем?", 19, Green),
    YesButton("Bt_spasibo_da", 100, 77, 16, 0),
    NoButton("Bt_spasibo_net", 293, 77, 16, 1),
};

constexpr TElementRow InGrBx_spasibo[] = {
    HostImage("Img_spasibo", 18, 23, 173, 215, Proportional, "Img_spasibo",
            "Кубырка благодарит, обнимая сердечко"),
    TextLine("Label71", 215, 64, "Спасибо тебе", 19, Navy),
    TextLine("Label72", 312, 111, "большое!", 21, Navy),
    InnerFrame("GrBx_spasibo_igra", 3, 244, 458, 125, 11, InGrBx_spasibo_igra),
};

}  // namespace

// The tables are built by the first call, and later calls return the same rows. The memo nearly
// fills its frame: 2 + 460 = 462 of 464 across and 15 + 356 = 371 of 373 down.
std::span<const TElementRow> WindowRows() {
  // The help text comes from another translation unit, so these rows are built on first use.
  static const TElementRow InGrBx_Help[] = {
      {.Kind = Memo, .Name = "Memo_Help", .Left = 2, .Top = 15, .Width = 460, .Height = 356,
       .Text = HelpViewText(), .FontPx = WindowFontPx, .AccessibleName = "Справка о программе"},
  };
  // A screen's table is reached only through its line here, so a new one needs both. Inner frames
  // are not listed, as they come with the screen that holds them. The help rows must be defined
  // first, because the last line refers to them.
  static const TElementRow InWindow[] = {
      ScreenFrame("GrBx_priglashenie", InGrBx_priglashenie),
      ScreenFrame("GrBx_zagadal_1", InGrBx_zagadal_1),
      ScreenFrame("GrBx_zagadyvaj", InGrBx_zagadyvaj),
      ScreenFrame("GrBx_igrat_dalshe", InGrBx_igrat_dalshe),
      ScreenFrame("GrBx_egik", InGrBx_egik),
      ScreenFrame("GrBx_vopros", InGrBx_vopros),
      ScreenFrame("GrBx_ugadal_1", InGrBx_ugadal_1),
      ScreenFrame("GrBx_devochka", InGrBx_devochka),
      ScreenFrame("GrBx_zagadal_2", InGrBx_zagadal_2),
      ScreenFrame("GrBx_sdayus", InGrBx_sdayus),
      ScreenFrame("GrBx_neznayu", InGrBx_neznayu),
      ScreenFrame("GrBx_fantaser", InGrBx_fantaser),
      ScreenFrame("GrBx_kosmonavt", InGrBx_kosmonavt),
      ScreenFrame("GrBx_nu_i_ladno", InGrBx_nu_i_ladno),
      ScreenFrame("GrBx_pomogi", InGrBx_pomogi),
      ScreenFrame("GrBx_slovo_2", InGrBx_slovo_2),
      ScreenFrame("GrBx_proverka", InGrBx_proverka),
      ScreenFrame("GrBx_kulak", InGrBx_kulak),
      ScreenFrame("GrBx_spasibo", InGrBx_spasibo),
      ScreenFrame("GrBx_Help", InGrBx_Help),
  };
  // The span only points at the array, which is static so that it outlives the call; callers
  // neither own nor free the rows.
  return InWindow;
}
