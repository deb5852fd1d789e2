// layout_table_test.cpp: every element of every screen, interlude panel and the help overlay
// stands where the layout puts it, with its size, font, colour and text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "tests/common/picture_sizes.h"
#include "tests/layout/built_window.h"
#include "ui/controls.h"
#include "ui/fonts.h"

namespace {

// How the size of an element is checked. Fixed: exactly. TextWide: an auto-size label, its width
// within 4 px of the layout's (Windows and FreeType hint Tahoma a little differently), its height
// one line exactly. TextHigh: an auto-size label whose width the layout does not give. Changing:
// an auto-size label whose text the game sets; only its height is known.
enum TBox { Fixed, TextWide, TextHigh, Changing };
// The ink names a row may give; InkColour() turns them into colours. Only the tests on labels read
// them, and each label row names Navy, Green or Maroon. Frames, pictures, buttons and text boxes
// carry WinText merely to fill the field.
enum TInk { WinText, Navy, Green, Maroon };

// One row of the layout. The rows are filled by position, so a new field belongs at the end or has
// to be added to every row. The tests pass a row's index about and read the fields from the table,
// which lets one row serve the checks of place, order and colour alike.
struct TExpected {
  const char* Parent;  // "" for the window itself
  // The object name by which FWindow->Find() looks the element up in the whole window, and also
  // the tag of the test row. It has to be unique across the table: two rows of one name would both
  // be checked against the same widget.
  const char* Name;
  // Chooses which checks apply. 'F' turns off the font check and turns on the one of the inner
  // area; the other letters decide the control class the widget must have.
  char Kind;  // F frame, L label, B button, E text box, I picture, M text view
  // Left and Top count from the parent's corner, borders included, not from the window. Lb_Otvet
  // at 2, 15 lies in GrBx_otvet at 205, 163, which lies in GrBx_egik at 8, 8, so in the window it
  // starts at 215, 186.
  int Left, Top, Width, Height;
  // Says how far Width and Height are to be trusted. Height is compared exactly in each case,
  // Width only for Fixed and TextWide; the 0 of Label3 and the 280 of Label168 are under TextHigh
  // and are not compared.
  TBox Box;
  // For a frame this is not compared with the widget's font; it only selects the height of the
  // band above the inner area, 6 px for a 3 px font and 15 px for the 11 px one.
  int Px;  // font height; 0 where none is checked
  // Compared together with Px, so it has no effect in a row whose Px is 0 or whose Kind is 'F'.
  bool Bold;
  TInk Ink;
  // An empty string is not the same as nullptr: "" demands that the widget's text be empty, as for
  // Ed_sdayus, while nullptr skips the comparison. Spaces count, so "какое слово " must keep the
  // one at its end. A button row needs a text, since its accessible name is derived from it.
  const char* Text;  // nullptr where the game sets the text
};

// The layout, typed from the design: one row per element in the order of creation.
const TExpected Layout[] = {
    // clang-format off
    // GrBx_priglashenie
    {"", "GrBx_priglashenie", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_priglashenie", "Lb_priglashenie", 'L', 73, 248, 339, 29, TextWide, 24, true, Green, "Хочешь со мной поиграть?"},
    {"GrBx_priglashenie", "Label3", 'L', 230, 96, 0, 29, TextHigh, 24, true, Maroon, "Я  Кубырка"},
    {"GrBx_priglashenie", "Label4", 'L', 32, 208, 404, 23, TextWide, 19, true, Navy, "Я могу угадать любое задуманное слово"},
    {"GrBx_priglashenie", "Img_privet", 'I', 24, 18, 147, 159, Fixed, 0, false, WinText, nullptr},
    {"GrBx_priglashenie", "Label5", 'L', 250, 43, 106, 25, TextWide, 21, true, Green, "Привет !!!"},
    {"GrBx_priglashenie", "Bt_igra_da", 'B', 96, 311, 75, 25, Fixed, 15, true, WinText, "Д А"},
    {"GrBx_priglashenie", "Bt_igra_net", 'B', 304, 311, 75, 25, Fixed, 15, true, WinText, "Н Е Т"},
    // GrBx_zagadal_1
    {"", "GrBx_zagadal_1", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_zagadal_1", "Label1", 'L', 184, 110, 237, 25, TextWide, 21, true, Navy, "Загадай любое слово"},
    {"GrBx_zagadal_1", "Label2", 'L', 237, 227, 102, 25, TextWide, 21, true, Green, "Загадал?"},
    {"GrBx_zagadal_1", "Img_animate", 'I', 13, 37, 142, 165, Fixed, 0, false, WinText, nullptr},
    {"GrBx_zagadal_1", "Bt_zagadal_da", 'B', 158, 292, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_zagadal_1", "Bt_zagadal_net", 'B', 352, 289, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_zagadyvaj
    {"", "GrBx_zagadyvaj", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_zagadyvaj", "Img_zagadyvaj", 'I', 15, 30, 194, 246, Fixed, 0, false, WinText, nullptr},
    {"GrBx_zagadyvaj", "Label15", 'L', 240, 96, 184, 23, TextWide, 19, true, Green, "Давай, загадывай!"},
    {"GrBx_zagadyvaj", "Label16", 'L', 266, 154, 108, 23, TextWide, 19, true, Navy, "Я подожду"},
    {"GrBx_zagadyvaj", "Label17", 'L', 250, 227, 171, 23, TextWide, 19, true, Green, "Ну, что, загадал?"},
    {"GrBx_zagadyvaj", "Bt_zagadyvaj_da", 'B', 144, 320, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_zagadyvaj", "Bt_zagadyvaj_net", 'B', 334, 320, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_igrat_dalshe
    {"", "GrBx_igrat_dalshe", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_igrat_dalshe", "Image1", 'I', 19, 19, 172, 239, Fixed, 0, false, WinText, nullptr},
    {"GrBx_igrat_dalshe", "Label18", 'L', 228, 56, 208, 23, TextWide, 19, true, Navy, "Ты что ли, боишься?"},
    {"GrBx_igrat_dalshe", "Label19", 'L', 215, 111, 173, 23, TextWide, 19, true, Green, "Или слов больше"},
    {"GrBx_igrat_dalshe", "Label20", 'L', 248, 140, 199, 23, TextWide, 19, true, Green, "никаких не знаешь?"},
    {"GrBx_igrat_dalshe", "Label21", 'L', 255, 221, 137, 23, TextWide, 19, true, Navy, "Говори сразу,"},
    {"GrBx_igrat_dalshe", "Label22", 'L', 205, 260, 241, 23, TextWide, 19, true, Navy, "будешь со мной играть?"},
    {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_da", 'B', 134, 313, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_igrat_dalshe", "Bt_igrat_dalshe_net", 'B', 328, 313, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_egik
    {"", "GrBx_egik", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_egik", "Label6", 'L', 96, 28, 341, 23, TextWide, 19, true, Green, "A я знаю, какое слово ты загадал!"},
    {"GrBx_egik", "Label7", 'L', 240, 106, 106, 23, TextWide, 19, true, Navy, "Это слово:"},
    {"GrBx_egik", "Label9", 'L', 266, 264, 97, 23, TextWide, 19, true, Navy, "Я угадал?"},
    {"GrBx_egik", "Img_ugadal_da_net", 'I', 9, 67, 190, 229, Fixed, 0, false, WinText, nullptr},
    {"GrBx_egik", "GrBx_otvet", 'F', 205, 163, 247, 58, Fixed, 11, false, WinText, nullptr},
    {"GrBx_otvet", "Lb_Otvet", 'L', 2, 15, 243, 41, Fixed, 27, true, Maroon, nullptr},
    {"GrBx_egik", "Bt_egik_da", 'B', 177, 320, 75, 25, Fixed, 15, true, WinText, "Д А"},
    {"GrBx_egik", "Bt_egik_net", 'B', 346, 320, 75, 25, Fixed, 15, true, WinText, "Н Е Т"},
    // GrBx_vopros
    {"", "GrBx_vopros", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_vopros", "Img_vopros", 'I', 11, 16, 180, 206, Fixed, 0, false, WinText, nullptr},
    {"GrBx_vopros", "Label8", 'L', 228, 82, 168, 23, TextWide, 19, true, Navy, "А можно я задам"},
    {"GrBx_vopros", "Label82", 'L', 250, 126, 181, 23, TextWide, 19, true, Navy, "ещё один вопрос?"},
    {"GrBx_vopros", "Bt_vopros_da", 'B', 96, 313, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_vopros", "Bt_vopros_net", 'B', 324, 313, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    {"GrBx_vopros", "GroupBox2", 'F', 5, 236, 455, 47, Fixed, 11, false, WinText, nullptr},
    {"GroupBox2", "Lb_tek_vopros", 'L', 2, 15, 451, 30, Fixed, 19, true, Maroon, nullptr},
    // GrBx_ugadal_1
    {"", "GrBx_ugadal_1", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_ugadal_1", "Img_ugadal_1", 'I', 6, 20, 149, 241, Fixed, 0, false, WinText, nullptr},
    {"GrBx_ugadal_1", "Label10", 'L', 240, 72, 81, 23, TextWide, 19, true, Green, "Ха-ха !!!"},
    {"GrBx_ugadal_1", "Label11", 'L', 177, 117, 270, 23, TextWide, 19, true, Navy, "Я же говорил, что я умный"},
    {"GrBx_ugadal_1", "Label12", 'L', 161, 159, 300, 23, TextWide, 19, true, Navy, "И смогу угадать любое слово!"},
    {"GrBx_ugadal_1", "Label13", 'L', 215, 232, 83, 23, TextWide, 19, true, Green, "Ну, что?"},
    {"GrBx_ugadal_1", "Label14", 'L', 129, 277, 288, 23, TextWide, 19, true, Green, "Будешь ещё со мной играть?"},
    {"GrBx_ugadal_1", "Bt_ugadal_1_da", 'B', 144, 327, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_ugadal_1", "Bt_ugadal_1_net", 'B', 312, 326, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_devochka
    {"", "GrBx_devochka", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_devochka", "Img_devochka", 'I', 8, 21, 183, 256, Fixed, 0, false, WinText, nullptr},
    {"GrBx_devochka", "Label23", 'L', 255, 72, 119, 23, TextWide, 19, true, Green, "Ладно тебе!"},
    {"GrBx_devochka", "Label24", 'L', 215, 125, 213, 23, TextWide, 19, true, Navy, "Что ты как девчонка!"},
    {"GrBx_devochka", "Label25", 'L', 215, 243, 217, 23, TextWide, 19, true, Green, "Давай поиграем ещё?"},
    {"GrBx_devochka", "Bt_devchonka_da", 'B', 161, 314, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_devochka", "Bt_devchonka_net", 'B', 346, 314, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_zagadal_2
    {"", "GrBx_zagadal_2", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_zagadal_2", "Img_zagadal_2", 'I', 15, 20, 156, 256, Fixed, 0, false, WinText, nullptr},
    {"GrBx_zagadal_2", "Label26", 'L', 252, 85, 103, 23, TextWide, 19, true, Green, "Ну, давай!"},
    {"GrBx_zagadal_2", "Label27", 'L', 240, 160, 159, 23, TextWide, 19, true, Navy, "Загадывай ещё!"},
    {"GrBx_zagadal_2", "Label28", 'L', 248, 240, 89, 23, TextWide, 19, true, Green, "Загадал?"},
    {"GrBx_zagadal_2", "Bt_zagadal_2_da", 'B', 144, 313, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_zagadal_2", "Bt_zagadal_2_net", 'B', 328, 313, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_sdayus
    {"", "GrBx_sdayus", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_sdayus", "Img_sdayus", 'I', 9, 17, 200, 316, Fixed, 0, false, WinText, nullptr},
    {"GrBx_sdayus", "Label29", 'L', 228, 37, 90, 23, TextWide, 19, true, Green, "Не знаю!"},
    {"GrBx_sdayus", "Label30", 'L', 327, 73, 82, 23, TextWide, 19, true, Navy, "Сдаюсь!"},
    {"GrBx_sdayus", "Label31", 'L', 260, 114, 158, 29, TextWide, 24, true, Maroon, "Ты выиграл!"},
    {"GrBx_sdayus", "Label32", 'L', 228, 182, 147, 23, TextWide, 19, true, Green, "Говори, давай,"},
    {"GrBx_sdayus", "Label33", 'L', 270, 215, 126, 23, TextWide, 19, true, Green, "какое слово "},
    {"GrBx_sdayus", "Label34", 'L', 316, 244, 120, 23, TextWide, 19, true, Green, "ты задумал:"},
    {"GrBx_sdayus", "Label169", 'L', 40, 340, 150, 23, TextWide, 19, true, Maroon, "Напиши слово!"},
    {"GrBx_sdayus", "Ed_sdayus", 'E', 225, 290, 222, 31, Fixed, 19, true, WinText, ""},
    {"GrBx_sdayus", "Bt_sdayus_ok", 'B', 368, 336, 75, 25, Fixed, 16, true, WinText, "ОК"},
    // GrBx_neznayu
    {"", "GrBx_neznayu", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_neznayu", "Img_neznayu", 'I', 7, 12, 227, 282, Fixed, 0, false, WinText, nullptr},
    {"GrBx_neznayu", "Label35", 'L', 260, 66, 127, 23, TextWide, 19, true, Green, "Я таких слов"},
    {"GrBx_neznayu", "Label36", 'L', 281, 102, 173, 23, TextWide, 19, true, Green, "даже и не знаю..."},
    {"GrBx_neznayu", "Label37", 'L', 255, 215, 127, 23, TextWide, 19, true, Navy, "Ты наверное"},
    {"GrBx_neznayu", "Label38", 'L', 274, 255, 169, 23, TextWide, 19, true, Navy, "их сам выдумал?"},
    {"GrBx_neznayu", "Bt_neznayu_da", 'B', 349, 321, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_neznayu", "Bt_neznayu_net", 'B', 215, 321, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_fantaser
    {"", "GrBx_fantaser", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_fantaser", "Img_fantaser", 'I', 10, 13, 265, 292, Fixed, 0, false, WinText, nullptr},
    {"GrBx_fantaser", "Label39", 'L', 327, 72, 82, 23, TextWide, 19, true, Navy, "Ну ты и "},
    {"GrBx_fantaser", "Label40", 'L', 304, 125, 127, 25, TextWide, 21, true, Maroon, "фантазёр!!!"},
    {"GrBx_fantaser", "Label41", 'L', 293, 232, 128, 23, TextWide, 19, true, Green, "Будешь ещё "},
    {"GrBx_fantaser", "Label42", 'L', 355, 274, 76, 23, TextWide, 19, true, Green, "играть?"},
    {"GrBx_fantaser", "Bt_fantaser_da", 'B', 174, 328, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_fantaser", "Bt_fantaser_net", 'B', 353, 328, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_kosmonavt
    {"", "GrBx_kosmonavt", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_kosmonavt", "Img_kosmonavt", 'I', 7, 15, 247, 194, Fixed, 0, false, WinText, nullptr},
    {"GrBx_kosmonavt", "Label43", 'L', 271, 56, 175, 23, TextWide, 19, true, Navy, "Я, когда вырасту,"},
    {"GrBx_kosmonavt", "Label44", 'L', 335, 93, 46, 23, TextWide, 19, true, Navy, "буду"},
    {"GrBx_kosmonavt", "Label45", 'L', 293, 140, 146, 25, TextWide, 21, true, Maroon, "космонавтом"},
    {"GrBx_kosmonavt", "Label46", 'L', 17, 218, 123, 23, TextWide, 19, true, Navy, "А космонавт"},
    {"GrBx_kosmonavt", "Label47", 'L', 112, 242, 331, 23, TextWide, 19, true, Navy, "должен знать много разных слов"},
    {"GrBx_kosmonavt", "Label48", 'L', 99, 284, 322, 23, TextWide, 19, true, Green, "Поможешь мне разучить слова?"},
    {"GrBx_kosmonavt", "Bt_kosmonavt_da", 'B', 117, 327, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_kosmonavt", "Bt_kosmonavt_net", 'B', 324, 327, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_nu_i_ladno
    {"", "GrBx_nu_i_ladno", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_nu_i_ladno", "Img_nu_i_ladno", 'I', 15, 20, 137, 258, Fixed, 0, false, WinText, nullptr},
    {"GrBx_nu_i_ladno", "Label49", 'L', 205, 56, 116, 23, TextWide, 19, true, Navy, "Ну и ладно!"},
    {"GrBx_nu_i_ladno", "Label50", 'L', 184, 105, 240, 23, TextWide, 19, true, Green, "Не очень-то и хотелось!"},
    {"GrBx_nu_i_ladno", "Label51", 'L', 158, 162, 300, 23, TextWide, 19, true, Navy, "И не нужна мне твоя помощь!"},
    {"GrBx_nu_i_ladno", "Label52", 'L', 255, 207, 42, 23, TextWide, 19, true, Navy, "Вот!"},
    {"GrBx_nu_i_ladno", "Label53", 'L', 197, 260, 222, 23, TextWide, 19, true, Green, "А ещё играть будешь?"},
    {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_da", 'B', 196, 321, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_nu_i_ladno", "Bt_nu_i_ladno_net", 'B', 346, 318, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_pomogi
    {"", "GrBx_pomogi", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_pomogi", "Img_pomogi", 'I', 14, 20, 195, 218, Fixed, 0, false, WinText, nullptr},
    {"GrBx_pomogi", "Label54", 'L', 225, 28, 86, 23, TextWide, 19, true, Navy, "Напиши,"},
    {"GrBx_pomogi", "Label55", 'L', 255, 57, 133, 23, TextWide, 19, true, Navy, "какой вопрос"},
    {"GrBx_pomogi", "Label56", 'L', 281, 86, 171, 23, TextWide, 19, true, Navy, "я должен задать,"},
    {"GrBx_pomogi", "Label57", 'L', 215, 125, 159, 23, TextWide, 19, true, Navy, "чтобы отличить"},
    {"GrBx_pomogi", "Lb_slovo_1", 'L', 240, 185, 119, 25, Changing, 21, true, Maroon, nullptr},
    {"GrBx_pomogi", "Label59", 'L', 324, 216, 85, 23, TextWide, 19, true, Navy, "от слова"},
    {"GrBx_pomogi", "Lb_slovo_2", 'L', 240, 245, 119, 25, Changing, 21, true, Maroon, nullptr},
    {"GrBx_pomogi", "Label58", 'L', 343, 154, 58, 23, TextWide, 19, true, Navy, "слово"},
    {"GrBx_pomogi", "Label170", 'L', 14, 330, 162, 23, TextWide, 19, true, Maroon, "Напиши вопрос!"},
    {"GrBx_pomogi", "Ed_vopros", 'E', 14, 285, 436, 31, Fixed, 19, true, WinText, ""},
    {"GrBx_pomogi", "Bt_pomogi_ok", 'B', 358, 328, 75, 25, Fixed, 16, true, WinText, "ОК"},
    // GrBx_slovo_2
    {"", "GrBx_slovo_2", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_slovo_2", "Img_slovo2", 'I', 3, 14, 272, 195, Fixed, 0, false, WinText, nullptr},
    {"GrBx_slovo_2", "Label60", 'L', 293, 93, 64, 23, TextWide, 19, true, Navy, "А если"},
    {"GrBx_slovo_2", "Label61", 'L', 292, 133, 151, 23, TextWide, 19, true, Navy, "на твой вопрос"},
    {"GrBx_slovo_2", "Label62", 'L', 8, 262, 183, 23, TextWide, 19, true, Navy, "мне ответят  НЕТ, "},
    {"GrBx_slovo_2", "Label63", 'L', 35, 289, 414, 23, TextWide, 19, true, Navy, "то какое слово мне нужно будет сказать?"},
    {"GrBx_slovo_2", "Label171", 'L', 300, 40, 150, 23, TextWide, 19, true, Maroon, "Напиши слово!"},
    {"GrBx_slovo_2", "Ed_slovo_2", 'E', 17, 322, 258, 31, Fixed, 19, true, WinText, ""},
    {"GrBx_slovo_2", "Bt_slovo_2_ok", 'B', 344, 328, 75, 25, Fixed, 16, true, WinText, "ОК"},
    {"GrBx_slovo_2", "GroupBox1", 'F', 6, 218, 453, 38, Fixed, 3, false, WinText, nullptr},
    {"GroupBox1", "Lb_vopros", 'L', 2, 6, 449, 30, Fixed, 19, true, Maroon, nullptr},
    // GrBx_proverka
    {"", "GrBx_proverka", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_proverka", "Img_proverka", 'I', 18, 12, 122, 154, Fixed, 0, false, WinText, nullptr},
    {"GrBx_proverka", "Label64", 'L', 240, 25, 99, 25, TextWide, 21, true, Maroon, "Спасибо!"},
    {"GrBx_proverka", "Label65", 'L', 197, 53, 207, 23, TextWide, 19, true, Green, "Ты мне очень помог!"},
    {"GrBx_proverka", "Label66", 'L', 158, 104, 75, 23, TextWide, 19, true, Navy, "Значит,"},
    {"GrBx_proverka", "Label67", 'L', 205, 133, 220, 23, TextWide, 19, true, Navy, "когда я задам вопрос:"},
    {"GrBx_proverka", "Label68", 'L', 24, 209, 330, 21, TextWide, 17, true, Navy, "и мне ответят 'ДА', то я скажу слово:"},
    {"GrBx_proverka", "Label69", 'L', 24, 273, 383, 21, TextWide, 17, true, Navy, "а если мне ответят 'НЕТ', то я скажу слово:"},
    {"GrBx_proverka", "Label70", 'L', 129, 339, 110, 23, TextWide, 19, true, Green, "Всё верно?"},
    {"GrBx_proverka", "Bt_proverka_da", 'B', 268, 341, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_proverka", "Bt_proverka_net", 'B', 368, 341, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    {"GrBx_proverka", "GroupBox3", 'F', 15, 167, 437, 34, Fixed, 3, false, WinText, nullptr},
    {"GroupBox3", "Lb_vopros_proverka", 'L', 2, 6, 433, 26, Fixed, 19, true, Maroon, nullptr},
    {"GrBx_proverka", "GroupBox4", 'F', 15, 236, 437, 33, Fixed, 3, false, WinText, nullptr},
    {"GroupBox4", "Lb_slovo_proverka_da", 'L', 2, 6, 433, 25, Fixed, 19, true, Maroon, nullptr},
    {"GrBx_proverka", "GroupBox5", 'F', 15, 300, 437, 33, Fixed, 3, false, WinText, nullptr},
    {"GroupBox5", "Lb_slovo_proverka_net", 'L', 2, 6, 433, 25, Fixed, 19, true, Maroon, nullptr},
    // GrBx_kulak
    {"", "GrBx_kulak", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_kulak", "Img_kulak", 'I', 6, 15, 185, 194, Fixed, 0, false, WinText, nullptr},
    {"GrBx_kulak", "Label75", 'L', 227, 56, 209, 23, TextWide, 19, true, Navy, "Пиши внимательнее!"},
    {"GrBx_kulak", "Label76", 'L', 205, 122, 195, 23, TextWide, 19, true, Green, "А то сейчас как дам"},
    {"GrBx_kulak", "Label77", 'L', 250, 155, 199, 23, TextWide, 19, true, Green, "тебе кулаком в лоб!"},
    {"GrBx_kulak", "Label78", 'L', 81, 228, 362, 23, TextWide, 19, true, Navy, "Сразу все слова из головы вылетят!"},
    {"GrBx_kulak", "Label79", 'L', 20, 271, 309, 23, TextWide, 19, true, Green, "Говори, будешь мне помогать?"},
    {"GrBx_kulak", "Bt_kulak_da", 'B', 103, 321, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_kulak", "Bt_kulak_net", 'B', 305, 321, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_spasibo
    {"", "GrBx_spasibo", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_spasibo", "Img_spasibo", 'I', 18, 23, 173, 215, Fixed, 0, false, WinText, nullptr},
    {"GrBx_spasibo", "Label71", 'L', 215, 64, 132, 23, TextWide, 19, true, Navy, "Спасибо тебе"},
    {"GrBx_spasibo", "Label72", 'L', 312, 111, 103, 25, TextWide, 21, true, Navy, "большое!"},
    {"GrBx_spasibo", "GrBx_spasibo_igra", 'F', 3, 244, 458, 125, Fixed, 11, false, WinText, nullptr},
    {"GrBx_spasibo_igra", "Label74", 'L', 155, 31, 151, 23, TextWide, 19, true, Green, "Ещё поиграем?"},
    {"GrBx_spasibo_igra", "Bt_spasibo_da", 'B', 100, 77, 75, 25, Fixed, 16, true, WinText, "Д А"},
    {"GrBx_spasibo_igra", "Bt_spasibo_net", 'B', 293, 77, 75, 25, Fixed, 16, true, WinText, "Н Е Т"},
    // GrBx_K_Chitaet
    {"GrBx_egik", "GrBx_K_Chitaet", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Chitaet", "Img_Chitaet", 'I', 10, 15, 195, 248, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Chitaet", "Label103", 'L', 248, 72, 109, 23, TextWide, 19, true, Navy, "Что-то мне"},
    {"GrBx_K_Chitaet", "Label104", 'L', 267, 119, 136, 23, TextWide, 19, true, Navy, "скучно стало!"},
    {"GrBx_K_Chitaet", "Label105", 'L', 246, 199, 152, 23, TextWide, 19, true, Green, "Книжку, что ли"},
    {"GrBx_K_Chitaet", "Label106", 'L', 290, 249, 108, 25, TextWide, 21, true, Green, "почитать!"},
    // GrBx_K_Dogdik
    {"GrBx_egik", "GrBx_K_Dogdik", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Dogdik", "Img_dogdik", 'I', 14, 17, 164, 207, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Dogdik", "Label73", 'L', 205, 58, 176, 23, TextWide, 19, true, Navy, "А у нас тут дождь"},
    {"GrBx_K_Dogdik", "Label80", 'L', 250, 99, 167, 23, TextWide, 19, true, Navy, "такой сильный - "},
    {"GrBx_K_Dogdik", "Label81", 'L', 305, 142, 132, 23, TextWide, 19, true, Navy, "как из ведра!"},
    {"GrBx_K_Dogdik", "Label83", 'L', 232, 210, 164, 25, TextWide, 21, true, Green, "Я весь промок!"},
    {"GrBx_K_Dogdik", "Label84", 'L', 42, 293, 359, 23, TextWide, 19, true, Maroon, "Смотри, прямо целая лужа натекла!"},
    // GrBx_K_Gulyat
    {"GrBx_egik", "GrBx_K_Gulyat", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Gulyat", "Img_Gulyat", 'I', 15, 17, 176, 269, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Gulyat", "Label116", 'L', 215, 53, 193, 23, TextWide, 19, true, Navy, "Если хочешь знать,"},
    {"GrBx_K_Gulyat", "Label117", 'L', 214, 96, 219, 23, TextWide, 19, true, Navy, "то я ещё больше тебя"},
    {"GrBx_K_Gulyat", "Label118", 'L', 323, 141, 110, 23, TextWide, 19, true, Navy, "слов знаю!"},
    {"GrBx_K_Gulyat", "Label119", 'L', 215, 191, 171, 23, TextWide, 19, true, Green, "Например, этот..."},
    {"GrBx_K_Gulyat", "Label120", 'L', 259, 232, 83, 23, TextWide, 19, true, Green, "как его.."},
    {"GrBx_K_Gulyat", "Label121", 'L', 225, 302, 190, 25, TextWide, 21, true, Maroon, "Сихро-фазотрон!"},
    // GrBx_K_Hvastun
    {"GrBx_egik", "GrBx_K_Hvastun", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Hvastun", "Img_Hvastun", 'I', 18, 25, 181, 221, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Hvastun", "Label163", 'L', 220, 53, 113, 23, TextWide, 19, true, Navy, "Ты знаешь,"},
    {"GrBx_K_Hvastun", "Label164", 'L', 256, 92, 153, 23, TextWide, 19, true, Navy, "какой я умный!"},
    {"GrBx_K_Hvastun", "Label165", 'L', 214, 161, 205, 23, TextWide, 19, true, Green, "Я скоро все на свете"},
    {"GrBx_K_Hvastun", "Label166", 'L', 278, 214, 131, 23, TextWide, 19, true, Green, "слова выучу,"},
    {"GrBx_K_Hvastun", "Label167", 'L', 188, 267, 211, 23, TextWide, 19, true, Green, "и всё-всё знать буду!"},
    // The layout gives this line 280 px, the width it would take at 17 px; at its 19 px it takes 311.
    {"GrBx_K_Hvastun", "Label168", 'L', 119, 314, 280, 23, TextHigh, 19, true, Navy, "И стану даже умнее Мудрилки!"},
    // GrBx_K_Kamen
    {"GrBx_egik", "GrBx_K_Kamen", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Kamen", "Img_Kamen", 'I', 17, 22, 161, 235, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Kamen", "Label127", 'L', 214, 68, 143, 23, TextWide, 19, true, Navy, "Смотри, что я "},
    {"GrBx_K_Kamen", "Label128", 'L', 323, 101, 71, 23, TextWide, 19, true, Navy, "нашел!"},
    {"GrBx_K_Kamen", "Label129", 'L', 215, 159, 134, 23, TextWide, 19, true, Green, "Это наверное"},
    {"GrBx_K_Kamen", "Label130", 'L', 322, 199, 82, 23, TextWide, 19, true, Green, "от Луны"},
    {"GrBx_K_Kamen", "Label131", 'L', 233, 242, 164, 23, TextWide, 19, true, Green, "кусок откололся"},
    {"GrBx_K_Kamen", "Label132", 'L', 62, 303, 228, 23, TextWide, 19, true, Green, "и на Землю грохнулся!"},
    // GrBx_K_Krokodil
    {"GrBx_egik", "GrBx_K_Krokodil", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Krokodil", "Img_krokodil", 'I', 13, 18, 218, 218, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Krokodil", "Label138", 'L', 248, 56, 84, 23, TextWide, 19, true, Navy, "Надо бы"},
    {"GrBx_K_Krokodil", "Label139", 'L', 256, 100, 171, 23, TextWide, 19, true, Navy, "с крокодилчиком"},
    {"GrBx_K_Krokodil", "Label140", 'L', 270, 140, 173, 23, TextWide, 19, true, Navy, "сходить погулять"},
    {"GrBx_K_Krokodil", "Label141", 'L', 72, 264, 137, 23, TextWide, 19, true, Green, "Правда ведь, "},
    {"GrBx_K_Krokodil", "Label142", 'L', 239, 293, 171, 23, TextWide, 19, true, Green, "он очень милый?"},
    // GrBx_K_Lugok
    {"GrBx_egik", "GrBx_K_Lugok", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Lugok", "Img_Lugok", 'I', 19, 23, 172, 272, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Lugok", "Label155", 'L', 205, 40, 118, 23, TextWide, 19, true, Navy, "Солнышко, "},
    {"GrBx_K_Lugok", "Label156", 'L', 301, 69, 127, 23, TextWide, 19, true, Navy, "это, светит..."},
    {"GrBx_K_Lugok", "Label157", 'L', 205, 101, 75, 23, TextWide, 19, true, Navy, "Травка,"},
    {"GrBx_K_Lugok", "Label158", 'L', 278, 134, 150, 23, TextWide, 19, true, Navy, "это, зеленеет..."},
    {"GrBx_K_Lugok", "Label159", 'L', 205, 181, 217, 23, TextWide, 19, true, Green, "Птички вокруг поют -"},
    {"GrBx_K_Lugok", "Label160", 'L', 249, 219, 152, 23, TextWide, 19, true, Green, "заслушаешься!"},
    {"GrBx_K_Lugok", "Label162", 'L', 225, 322, 202, 25, TextWide, 21, true, Maroon, "Пойдём погуляем!"},
    // GrBx_K_Luna
    {"GrBx_egik", "GrBx_K_Luna", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Luna", "Img_Luna", 'I', 17, 19, 174, 251, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Luna", "Label143", 'L', 214, 65, 81, 23, TextWide, 19, true, Navy, "Знаешь,"},
    {"GrBx_K_Luna", "Label144", 'L', 240, 105, 179, 23, TextWide, 19, true, Navy, "как у нас  на Луне"},
    {"GrBx_K_Luna", "Label145", 'L', 354, 145, 75, 23, TextWide, 19, true, Navy, "весело!"},
    {"GrBx_K_Luna", "Label146", 'L', 226, 212, 61, 23, TextWide, 19, true, Green, "Давай"},
    {"GrBx_K_Luna", "Label147", 'L', 318, 245, 99, 23, TextWide, 19, true, Green, "прилетай!"},
    {"GrBx_K_Luna", "Label148", 'L', 133, 313, 259, 23, TextWide, 19, true, Navy, "Вместе будем веселиться!"},
    // GrBx_K_Multik
    {"GrBx_egik", "GrBx_K_Multik", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Multik", "Img_multik", 'I', 14, 18, 250, 211, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Multik", "Label85", 'L', 293, 51, 146, 23, TextWide, 19, true, Navy, "По телевизору"},
    {"GrBx_K_Multik", "Label86", 'L', 318, 89, 81, 23, TextWide, 19, true, Navy, "мультик"},
    {"GrBx_K_Multik", "Label87", 'L', 306, 129, 118, 23, TextWide, 19, true, Navy, "интересный"},
    {"GrBx_K_Multik", "Label88", 'L', 296, 176, 138, 25, TextWide, 21, true, Navy, "показывают"},
    {"GrBx_K_Multik", "Label89", 'L', 47, 262, 221, 23, TextWide, 19, true, Green, "Я сейчас, быстренько,"},
    {"GrBx_K_Multik", "Label90", 'L', 177, 314, 228, 23, TextWide, 19, true, Green, "его досмотрю и приду!"},
    // GrBx_K_Parashut
    {"GrBx_egik", "GrBx_K_Parashut", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Parashut", "Img_Parashut", 'I', 15, 19, 176, 225, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Parashut", "Label95", 'L', 219, 39, 75, 23, TextWide, 19, true, Navy, "Я когда"},
    {"GrBx_K_Parashut", "Label96", 'L', 240, 70, 134, 23, TextWide, 19, true, Navy, "с парашютом"},
    {"GrBx_K_Parashut", "Label97", 'L', 317, 103, 84, 23, TextWide, 19, true, Navy, "прыгнул"},
    {"GrBx_K_Parashut", "Label98", 'L', 214, 152, 189, 25, TextWide, 21, true, Green, "На дереве повис!"},
    {"GrBx_K_Parashut", "Label99", 'L', 214, 211, 209, 23, TextWide, 19, true, Navy, "Тут наверху хорошо!"},
    {"GrBx_K_Parashut", "Label100", 'L', 28, 266, 116, 23, TextWide, 19, true, Navy, "Прохладно!"},
    {"GrBx_K_Parashut", "Label101", 'L', 247, 333, 171, 23, TextWide, 19, true, Navy, "И видать далеко!"},
    {"GrBx_K_Parashut", "Label102", 'L', 97, 299, 235, 23, TextWide, 19, true, Green, "Ветерок тебя обдувает!"},
    // GrBx_K_Plushki
    {"GrBx_egik", "GrBx_K_Plushki", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Plushki", "Img_Plushki", 'I', 19, 20, 196, 227, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Plushki", "Label91", 'L', 243, 74, 90, 23, TextWide, 19, true, Navy, "Что-то я "},
    {"GrBx_K_Plushki", "Label92", 'L', 243, 151, 155, 25, TextWide, 21, true, Navy, "проголодался"},
    {"GrBx_K_Plushki", "Label93", 'L', 41, 275, 227, 23, TextWide, 19, true, Green, "Надо бы подкрепиться"},
    {"GrBx_K_Plushki", "Label94", 'L', 288, 275, 113, 25, TextWide, 21, true, Green, "немного..."},
    // GrBx_K_Spat
    {"GrBx_egik", "GrBx_K_Spat", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Spat", "Img_Spat", 'I', 15, 19, 176, 218, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Spat", "Label149", 'L', 220, 65, 39, 23, TextWide, 19, true, Navy, "Ой, "},
    {"GrBx_K_Spat", "Label150", 'L', 256, 98, 113, 23, TextWide, 19, true, Navy, "что-то мне "},
    {"GrBx_K_Spat", "Label151", 'L', 210, 145, 98, 23, TextWide, 19, true, Navy, "так спать "},
    {"GrBx_K_Spat", "Label152", 'L', 305, 177, 128, 23, TextWide, 19, true, Navy, "захотелось..."},
    {"GrBx_K_Spat", "Label153", 'L', 62, 271, 137, 23, TextWide, 19, true, Green, "Может, давай"},
    {"GrBx_K_Spat", "Label154", 'L', 239, 301, 176, 23, TextWide, 19, true, Green, "завтра доиграем?"},
    // GrBx_K_Trava
    {"GrBx_egik", "GrBx_K_Trava", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Trava", "Img_Trava", 'I', 13, 18, 223, 248, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Trava", "Label107", 'L', 254, 57, 147, 23, TextWide, 19, true, Navy, "У нас во дворе"},
    {"GrBx_K_Trava", "Label108", 'L', 272, 101, 117, 23, TextWide, 19, true, Navy, "трава такая"},
    {"GrBx_K_Trava", "Label109", 'L', 319, 141, 96, 25, TextWide, 21, true, Navy, "вкусная!"},
    {"GrBx_K_Trava", "Label110", 'L', 284, 223, 119, 23, TextWide, 19, true, Green, "Не веришь?"},
    {"GrBx_K_Trava", "Label111", 'L', 175, 304, 162, 25, TextWide, 21, true, Maroon, "Сам попробуй!"},
    // GrBx_K_Tupoy
    {"GrBx_egik", "GrBx_K_Tupoy", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Tupoy", "Img_Tupoy", 'I', 13, 20, 190, 234, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Tupoy", "Label122", 'L', 234, 73, 193, 23, TextWide, 19, true, Navy, "Что-то мне сегодня"},
    {"GrBx_K_Tupoy", "Label123", 'L', 250, 112, 160, 23, TextWide, 19, true, Navy, "ничего в голову"},
    {"GrBx_K_Tupoy", "Label124", 'L', 298, 155, 81, 23, TextWide, 19, true, Navy, "не идёт!"},
    {"GrBx_K_Tupoy", "Label125", 'L', 262, 215, 128, 23, TextWide, 19, true, Green, "Может быть,"},
    {"GrBx_K_Tupoy", "Label126", 'L', 219, 288, 197, 25, TextWide, 21, true, Green, "завтра доиграем?"},
    // GrBx_K_V_okno
    {"GrBx_egik", "GrBx_K_V_okno", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_V_okno", "Img_V_okno", 'I', 13, 19, 230, 251, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_V_okno", "Label112", 'L', 297, 56, 88, 23, TextWide, 19, true, Navy, "Это окно"},
    {"GrBx_K_V_okno", "Label113", 'L', 291, 96, 115, 23, TextWide, 19, true, Navy, "называется"},
    {"GrBx_K_V_okno", "Label114", 'L', 275, 145, 155, 25, TextWide, 21, true, Maroon, "иллюминатор"},
    {"GrBx_K_V_okno", "Label115", 'L', 74, 305, 338, 23, TextWide, 19, true, Green, "Хочешь в него разок посмотреть?"},
    // GrBx_K_Duraki
    {"GrBx_egik", "GrBx_K_Duraki", 'F', 0, 0, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_K_Duraki", "Img_Duraki", 'I', 17, 23, 192, 190, Fixed, 0, false, WinText, nullptr},
    {"GrBx_K_Duraki", "Label133", 'L', 222, 54, 130, 23, TextWide, 19, true, Navy, "Совсем с ума"},
    {"GrBx_K_Duraki", "Label134", 'L', 304, 87, 105, 23, TextWide, 19, true, Navy, "посходили"},
    {"GrBx_K_Duraki", "Label135", 'L', 231, 156, 68, 23, TextWide, 19, true, Green, "У меня"},
    {"GrBx_K_Duraki", "Label136", 'L', 278, 193, 144, 23, TextWide, 19, true, Green, "от ваших слов"},
    {"GrBx_K_Duraki", "Label137", 'L', 104, 256, 319, 23, TextWide, 19, true, Green, "скоро голова совсем распухнет!"},
    // clang-format on
    // GrBx_Help
    {"", "GrBx_Help", 'F', 8, 8, 464, 373, Fixed, 11, false, WinText, nullptr},
    {"GrBx_Help", "Memo_Help", 'M', 2, 15, 460, 356, Fixed, 11, false, WinText, nullptr},
};


// Gives the colour that labelIsDrawnInItsColour() looks for in the pixels. The three constants
// have one channel at 128 and the others at 0, far enough apart that a tolerance of 24 cannot take
// one for another.
QColor InkColour(TInk ink) {
  switch (ink) {
    case Navy:
      return QColor(0, 0, 128);
    case Green:
      return QColor(0, 128, 0);
    case Maroon:
      return QColor(128, 0, 0);
    // Leaves the switch rather than returning, because this colour is no constant here but comes
    // from WindowTextColour(). With no default label, a compiler that checks switches over enums
    // can point out an ink added to TInk and forgotten here.
    case WinText:
      break;
  }
  return WindowTextColour();
}

// Reads the text through whichever Qt base class the widget has. The three casts exclude one
// another, since a widget class descends from only one of these bases, so their order does not
// matter. Another kind of widget gives a null QString, which compares equal to an empty text; the
// picture, frame and text view rows have nullptr as Text and so do not get here.
QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return {};
}

}  // namespace

// Checks one built window against the tables. Qt Test pairs each test with the slot of the same
// name ending in _data, calls that first to fill the rows, then runs the test once per row. Three
// of the pairs draw their rows from Layout and the last from PictureSizes. All share FWindow and
// only read it, so a row's result does not depend on the rows run before it; a test that changes a
// text or shows a panel would have to restore it.
class TLayoutTableTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once, ahead of the other tests. The font comes first because the widths and
  // heights in Layout are those of Tahoma and mean nothing in a substitute. The window has to
  // exist when this ends, for the tests use FWindow without checking the pointer.
  void initTestCase() {
    RequireTahoma();
    FWindow = std::make_unique<TBuiltWindow>();
  }

  // Makes one test row per layout row and hands over its index instead of its fields, so TExpected
  // need not be registered as a Qt metatype. The tag is the element's name, which makes a failure
  // say at once which element is out of place.
  void elementStandsWhereTheLayoutPutsIt_data() {
    QTest::addColumn<int>("row");
    // The count comes from the array itself, so a row added to Layout is tested without further
    // change. The cast keeps the comparison between signed numbers, and the value streamed in has
    // to be an int, as the column was declared.
    for (int i = 0; i < int(std::size(Layout)); ++i) QTest::newRow(Layout[i].Name) << i;
  }
  // Goes from the general to the particular: the widget exists, hangs under the right parent,
  // stands at its place, has its size, font and text, and is of the right class. A failed QVERIFY
  // or QCOMPARE returns from the function, so only the first mismatch of an element is reported
  // and each later step can build on the earlier ones.
  void elementStandsWhereTheLayoutPutsIt() {
    QFETCH(int, row);
    const TExpected& e = Layout[row];
    QWidget* widget = FWindow->Find(QString::fromLatin1(e.Name));
    // Everything below dereferences the widget, so a name that is not found has to end the test
    // here.
    QVERIFY(widget);
    // The parent is compared by name. An empty Parent starts with the terminating zero, so
    // *e.Parent is false and the name of the root widget is expected instead.
    QCOMPARE(widget->parentWidget()->objectName(),
             *e.Parent ? QString::fromLatin1(e.Parent) : FWindow->Root()->objectName());
    // For the elements that lie directly in the window the name is not enough: if the root had no
    // name, any unnamed parent would match it. Comparing the pointers settles that it is the root
    // itself.
    if (!*e.Parent) QCOMPARE(widget->parentWidget(), FWindow->Root());
    // pos() is relative to the parent, as Left and Top are, which is why the parent is checked
    // first: the right numbers under a wrong parent would put the element somewhere else on the
    // screen.
    QCOMPARE(widget->pos(), QPoint(e.Left, e.Top));

    switch (e.Box) {
      case Fixed:
        QCOMPARE(widget->size(), QSize(e.Width, e.Height));
        break;
      case TextWide:
        // Both ends of the range count. Lb_priglashenie has 339 in the layout, so widths from 335
        // to 343 pass and 344 fails. The message gives both numbers, which QVERIFY2 would not
        // print by itself.
        QVERIFY2(
            std::abs(widget->width() - e.Width) <= 4,
            qPrintable(QStringLiteral("width %1, layout %2").arg(widget->width()).arg(e.Width)));
        // The height gets no tolerance: it follows from the line height of the font and not from
        // the sum of the letter widths, so small differences in hinting do not add up in it.
        QCOMPARE(widget->height(), e.Height);
        break;
      // Both cases get the same checks and differ only in why the width is unknown. A width above
      // 0 still shows that the label has taken some room, which a label shrunk to nothing would
      // not. Lb_slovo_1, with 119 in the table, passes at any positive width as long as it is 25
      // high.
      case TextHigh:
      case Changing:
        QVERIFY(widget->width() > 0);
        QCOMPARE(widget->height(), e.Height);
        break;
    }

    // Pictures drop out by their Px of 0, frames by their Kind, as their Px serves the band below.
    // What remains is labels, buttons, text boxes and the text view.
    if (e.Px > 0 && e.Kind != 'F') {
      // QFont::family() returns the family that was asked for, even where the system draws with
      // another one. This line therefore proves only the request; that Tahoma is really there is
      // the business of RequireTahoma() in initTestCase().
      QCOMPARE(widget->font().family(), QStringLiteral("Tahoma"));
      // pixelSize() is -1 for a font whose size was set in points, so this also holds the controls
      // to sizes given in pixels, which do not change with the screen's resolution.
      QCOMPARE(widget->font().pixelSize(), e.Px);
      QCOMPARE(widget->font().bold(), e.Bold);
    }
    // The inner area matters because the table places elements to fill it: a frame that reckons
    // its border differently would no longer agree with the rows of the labels and the text view
    // inside it.
    if (e.Kind == 'F') {
      // The inner area lies below a band one line of the frame's font high.
      auto* frame = qobject_cast<TFrame*>(widget);
      QVERIFY(frame);
      // Frame rows use just two font heights, 3 and 11. A frame with a third one would fall under
      // 15 here and needs its own band.
      const int band = e.Px == 3 ? 6 : 15;
      // The border takes 2 px at the left, right and bottom, the band takes the top. GrBx_otvet,
      // 247 x 58 with a band of 15, gives 2, 15, 243, 41, which is exactly the row of Lb_Otvet;
      // GroupBox1, 453 x 38 with a band of 6, gives 2, 6, 449, 30, the row of Lb_vopros.
      QCOMPARE(frame->InnerRect(), QRect(2, band, e.Width - 4, e.Height - band - 2));
    }
    // Tests the pointer and not the content, so that the "" of the text boxes is compared too and
    // they must start out empty.
    if (e.Text) QCOMPARE(TextOf(widget), QString::fromUtf8(e.Text));

    // The class is checked as well as the look, since the game and the other tests reach these
    // widgets through casts to the control classes, and a plain Qt widget of the same size and
    // text would give them a null pointer.
    switch (e.Kind) {
      case 'L':
        QVERIFY(qobject_cast<TLabel*>(widget));
        break;
      // The braces are needed: without them the jump to the later case labels would pass over the
      // initialisation of caption and spoken, which C++ does not allow.
      case 'B': {
        QVERIFY(qobject_cast<TButton*>(widget));
        const QString caption = QString::fromUtf8(e.Text);
        // The two captions are spaced out for the eye, and a screen reader could read them letter
        // by letter, so the accessible name has to be the plain word: "Д А" is spoken as "Да", "Н
        // Е Т" as "Нет". Any other caption, such as that of Bt_sdayus_ok, is expected unchanged.
        // The comparison is exact, so a caption with different spacing would be expected to be
        // spoken as it is written.
        const QString spoken = caption == QStringLiteral("Д А")     ? QStringLiteral("Да")
                               : caption == QStringLiteral("Н Е Т") ? QStringLiteral("Нет")
                                                                    : caption;
        QCOMPARE(widget->accessibleName(), spoken);
        break;
      }
      // A text box has no caption of its own to be announced by, so it must have been given a
      // name. The wording is left open; only an empty name fails.
      case 'E':
        QVERIFY(qobject_cast<TEdit*>(widget));
        QVERIFY(!widget->accessibleName().isEmpty());
        break;
      // The same holds for a picture, which says nothing to a screen reader without a name.
      // Whether it holds an image, and how large that is drawn, is left to
      // pictureTakesItsLayoutSize().
      case 'I':
        QVERIFY(qobject_cast<TImage*>(widget));
        QVERIFY(!widget->accessibleName().isEmpty());
        break;
      // Only the class is checked here, as the row has no Text and TextOf() does not read a text
      // view; the content is compared in help_text_test.cpp.
      case 'M':
        QVERIFY(qobject_cast<TMemo*>(widget));
        break;
      // Frames end up here, their class having been checked together with the inner area. A new
      // Kind letter would also end up here and pass without a check of its class until it gets a
      // case of its own.
      default:
        break;
    }
  }

  // Creation order is stacking order among siblings, and the panels must come after the guess
  // screen's own elements to cover them.
  void containerCreatesItsElementsInLayoutOrder_data() {
    QTest::addColumn<QString>("parent");
    // Collects each parent once, in the order of its first appearance. The first row has the empty
    // Parent, so the window itself leads the list, followed by GrBx_priglashenie.
    QStringList parents;
    for (const TExpected& e : Layout) {
      const QString parent = QString::fromLatin1(e.Parent);
      if (!parents.contains(parent)) parents << parent;
    }
    for (const QString& parent : parents) {
      // The tag is for the reader of the output, where an empty one would say nothing, so the
      // window gets a word. The data stays the empty string, which the test takes as the sign for
      // the root.
      QTest::newRow(parent.isEmpty() ? "window" : qPrintable(parent)) << parent;
    }
  }
  // Filters the table by parent, which keeps its order, and compares the names with the
  // container's real children. Only direct children count: for GrBx_egik the list has its seven
  // own elements, GrBx_otvet among them, then the 16 panels, but not Lb_Otvet, which belongs to
  // GrBx_otvet.
  void containerCreatesItsElementsInLayoutOrder() {
    QFETCH(QString, parent);
    // The root is taken directly and not looked up, because the table knows it only by the empty
    // string.
    QWidget* container = parent.isEmpty() ? FWindow->Root() : FWindow->Find(parent);
    QVERIFY(container);
    QStringList expected;
    for (const TExpected& e : Layout) {
      // Since the rows are in order of creation, moving a row within its parent's group changes
      // what is expected here, while the order of the groups among themselves does not matter.
      if (parent == QString::fromLatin1(e.Parent)) expected << QString::fromLatin1(e.Name);
    }
    QStringList actual;
    // children() lists widgets in stacking order, lowest first. That is the order of creation
    // until something calls raise() or lower(), which moves a child to the end or the front of the
    // list, so such a call on an element would fail the test too.
    for (QObject* child : container->children()) {
      // Leaves out children that are not widgets and widgets without a name, so that helpers of a
      // control do not count as elements. A widget that has a name but no row in Layout does count
      // and makes the lists differ.
      if (child->isWidgetType() && !child->objectName().isEmpty()) actual << child->objectName();
    }
    // Comparing whole lists catches a missing element, an extra one and a swapped pair alike. For
    // the window it expects 20 names, the 19 screens and GrBx_Help as the last.
    QCOMPARE(actual, expected);
  }

  void labelIsDrawnInItsColour_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(Layout)); ++i) {
      // Skips the other kinds but streams the index in the whole table, so the numbers have gaps:
      // the first screen gives 1, 2, 3 and 5, as 0 is the frame and 4 the picture.
      if (Layout[i].Kind == 'L') QTest::newRow(Layout[i].Name) << i;
    }
  }
  // Looks at the painted pixels and not at the palette, so a colour that is set but overridden in
  // painting is noticed. Rows without a Text are drawn as well; such a label must hold some text
  // in the built window, for an empty one has no strokes to count.
  void labelIsDrawnInItsColour() {
    QFETCH(int, row);
    const TExpected& e = Layout[row];
    QWidget* label = FWindow->Find(QString::fromLatin1(e.Name));
    QVERIFY(label);
    // Painted once and used for all the counts below, so that they speak of the same pixels.
    const QImage image = Grab(label);
    // Bold strokes are several pixels wide, so their cores carry the colour itself.
    QVERIFY2(CountNear(image, InkColour(e.Ink), 24) >= 15, "too little of its colour");
    // The right colour alone would not show that nothing else is mixed in, so no pixel may come
    // near another ink. With a tolerance of 24, Navy takes red and green from 0 to 24 and blue
    // from 104 to 152; Green needs its green within 104 to 152, so one pixel cannot count for
    // both.
    for (TInk other : {WinText, Navy, Green, Maroon}) {
      if (other != e.Ink) QCOMPARE(CountNear(image, InkColour(other), 24), 0);
    }
  }

  // The rows here are indices into PictureSizes and not into Layout, so the two must not be mixed
  // up. The tag is again the name of the element.
  void pictureTakesItsLayoutSize_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(PictureSizes)); ++i)
      QTest::newRow(PictureSizes[i].Element) << i;
  }
  // Completes the layout check for pictures: the table fixes the size of the TImage, this one the
  // size at which the stored picture is drawn inside it under its mode.
  void pictureTakesItsLayoutSize() {
    QFETCH(int, row);
    const TPictureSize& p = PictureSizes[row];
    auto* image = FWindow->Find<TImage>(QString::fromLatin1(p.Element));
    QVERIFY(image);
    // The size comparison below works from the stored size in the table and would pass with no
    // picture loaded, so this is the line that notices a missing one.
    QVERIFY(!image->Picture().isNull());
    // Comes before the size because DrawnSize() is given the widget's own mode; if that is wrong,
    // the failure should name the mode and not a size that follows from it.
    QCOMPARE(image->Mode(), p.Mode);
    // Takes the mode and the size from the real widget but the stored size from the table, so a
    // change of the element's size in the layout can fail here too. No pixels are compared.
    QCOMPARE(DrawnSize(image->Mode(), p.Stored, image->size()), p.Drawn);
  }

private:
  // Owns the window for the whole run. It goes with the test object, which QTEST_MAIN destroys
  // before the application object, as widgets require, so no cleanup slot is needed.
  std::unique_ptr<TBuiltWindow> FWindow;
};

// Supplies main() and creates the QApplication before the test object, without which no widget
// could be built. The .moc file has to be included after it because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TLayoutTableTest)
#include "layout_table_test.moc"
